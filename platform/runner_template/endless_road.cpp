#include "platform/runner_template/endless_road.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/math.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace platform::runner_template {

void EndlessRoad::OnStart() {
    slots_.reserve(cars.size());
    for (const auto& car : cars) slots_.push_back({car, -1});
    nextRowZ_ = firstRowZ;
    LayRows(player->position().z);
}

void EndlessRoad::OnFrame() {
    const float playerZ = player->position().z;
    MovePiecesAhead(playerZ);
    TakeBackPassed(playerZ);
    ChangeLanesNearPlayer(playerZ);
    LayRows(playerZ);
}

// A piece's origin is its middle.
void EndlessRoad::MovePiecesAhead(float playerZ) {
    const float roadLength = pieceLength * static_cast<float>(pieces.size());
    for (const auto& piece : pieces) {
        const engine::Vector3 at = piece->position();
        if (at.z + 0.5f * pieceLength < playerZ - keepBehind)
            piece->SetPosition({at.x, at.y, at.z + roadLength});
    }
}

// Collected gold waits, hidden, under the coin manager; it is free to be laid out again.
void EndlessRoad::TakeBackPassed(float playerZ) {
    const float line = playerZ - keepBehind;
    for (CarSlot& slot : slots_) {
        engine::GameObject& car = slot.car->gameObject();
        if (car.ActiveSelf() && car.position().z < line) {
            car.SetActive(false);
            slot.laneChangeTo = -1;
        }
    }
    for (const auto& coin : gold) {
        if (coin->ActiveSelf() && coin->position().z < line) coin->SetActive(false);
    }
}

void EndlessRoad::ChangeLanesNearPlayer(float playerZ) {
    for (CarSlot& slot : slots_) {
        if (slot.laneChangeTo < 0 || !slot.car->gameObject().ActiveSelf()) continue;
        const float carZ = slot.car->gameObject().position().z;
        if (carZ - playerZ > laneChangeDistance) continue;
        const int lane = std::exchange(slot.laneChangeTo, -1);
        if (carZ > playerZ) slot.car->ChangeLane(LaneX(lane));
    }
}

void EndlessRoad::LayRows(float playerZ) {
    lastPlayerZ_ = playerZ;
    while (nextRowZ_ < playerZ + layAhead) {
        LayRow(nextRowZ_);
        nextRowZ_ += firstRowGap + (lastRowGap - firstRowGap) * Progress(nextRowZ_);
    }
}

// The first row blocks the lane the player starts in, so that the first thing to learn is a swipe.
void EndlessRoad::LayRow(float z) {
    Lanes taken{};
    int wanted = CarsInRow(z);
    if (rowsLaid_ == 0) {
        taken[kLanes / 2] = true;
        wanted -= 1;
    }
    ChooseSafeLane(taken);
    for (; wanted > 0; --wanted) {
        int lane = random().Range(0, kLanes);
        while (taken[lane] || lane == safeLane_) lane = (lane + 1) % kLanes;
        taken[lane] = true;
    }
    for (int lane = 0; lane < kLanes; ++lane) {
        if (!taken[lane]) continue;
        CarSlot* slot = FreeCar();
        if (!slot) break;
        PlaceCar(*slot, lane, z, taken);
    }
    if (random().Range(0.0f, 1.0f) < goldChance) PlaceGold(taken, z);
    rowsLaid_ += 1;
}

// One lane at most beside the last safe lane, and never one that a car already takes.
void EndlessRoad::ChooseSafeLane(Lanes& taken) {
    std::array<int, 3> choices{};
    int count = 0;
    for (int lane = safeLane_ - 1; lane <= safeLane_ + 1; ++lane) {
        if (lane >= 0 && lane < kLanes && !taken[lane]) choices[count++] = lane;
    }
    safeLane_ = choices[random().Range(0, count)];
}

// One car to begin with; up to three, and at least two, as the run gets hard.
int EndlessRoad::CarsInRow(float z) const {
    const float progress = Progress(z);
    const int fewest = progress > 0.5f ? 2 : 1;
    const int most = 1 + static_cast<int>(std::lround(2.0f * progress));
    return random().Range(fewest, std::max(fewest, most) + 1);
}

EndlessRoad::CarSlot* EndlessRoad::FreeCar() {
    for (CarSlot& slot : slots_) {
        if (!slot.car->gameObject().ActiveSelf()) return &slot;
    }
    return nullptr;
}

engine::GameObject* EndlessRoad::FreeGold() {
    for (const auto& coin : gold) {
        if (!coin->ActiveSelf()) return coin.Get();
    }
    return nullptr;
}

// A car may later change to a lane beside it that its row leaves free, but never to the safe lane.
void EndlessRoad::PlaceCar(CarSlot& slot, int lane, float z, const Lanes& taken) {
    slot.car->gameObject().SetActive(true);
    slot.car->Drive({LaneX(lane), carHeight, z}, carSpeed);
    slot.laneChangeTo = -1;
    if (random().Range(0.0f, 1.0f) >= laneChangeChance * Progress(z)) return;
    const int side = random().Range(0, 2) == 0 ? -1 : 1;
    for (const int to : {lane + side, lane - side}) {
        if (to >= 0 && to < kLanes && !taken[to] && to != safeLane_) {
            slot.laneChangeTo = to;
            return;
        }
    }
}

// In the safe lane if it can, else in another lane the row leaves free.
void EndlessRoad::PlaceGold(const Lanes& taken, float z) {
    if (PlaceGoldLine(safeLane_, z)) return;
    for (int lane = 0; lane < kLanes; ++lane) {
        if (!taken[lane] && lane != safeLane_ && PlaceGoldLine(lane, z)) return;
    }
}

// Cars behind the line drive on while the player comes; a car that would reach the line first
// keeps it from being laid there.
bool EndlessRoad::PlaceGoldLine(int lane, float z) {
    const float first = z - 0.5f * goldSpacing * static_cast<float>(goldPerLine - 1);
    const float last = z + 0.5f * goldSpacing * static_cast<float>(goldPerLine - 1);
    const float closingSpeed = std::max(cruisingSpeed - carSpeed, 1.0f);
    const float carsDrive = carSpeed * (last - lastPlayerZ_) / closingSpeed;
    constexpr float kCarHalfLength = 3.0f;
    if (!LaneClearOfCars(lane, first - carsDrive - kCarHalfLength, last + kCarHalfLength)) return false;
    for (int i = 0; i < goldPerLine; ++i) {
        engine::GameObject* coin = FreeGold();
        if (!coin) break;
        coin->SetParent(nullptr);
        coin->SetActive(true);
        coin->SetPosition({LaneX(lane), goldHeight, first + goldSpacing * static_cast<float>(i)});
    }
    return true;
}

bool EndlessRoad::LaneClearOfCars(int lane, float from, float to) const {
    for (const CarSlot& slot : slots_) {
        const engine::GameObject& car = slot.car->gameObject();
        if (!car.ActiveSelf()) continue;
        const bool inLane = LaneOf(slot.car->laneX()) == lane || slot.laneChangeTo == lane;
        const float carZ = car.position().z;
        if (inLane && carZ >= from && carZ <= to) return false;
    }
    return true;
}

int EndlessRoad::LaneOf(float x) const {
    return static_cast<int>(std::lround((x - leftmostLane) / laneWidth));
}

float EndlessRoad::Progress(float z) const { return common::Clamp01(z / hardAfter); }

}  // namespace platform::runner_template
