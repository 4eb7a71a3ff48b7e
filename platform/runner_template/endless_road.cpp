#include "platform/runner_template/endless_road.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/math.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody3d.h"

namespace platform::runner_template {

void EndlessRoad::OnStart() {
    slots_.reserve(cars.size());
    for (const auto& car : cars) slots_.push_back({car, -1});
    lastRowZ_ = player->position().z;
    lastFree_.fill(true);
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
    for (float z = nextRowZ(); z < playerZ + layAhead; z = nextRowZ()) LayRow(z);
}

float EndlessRoad::nextRowZ() const {
    if (rowsLaid_ == 0) return firstRowZ;
    const float last = LastRowZ();
    return last + firstRowGap + (lastRowGap - firstRowGap) * Progress(last) +
           (hardestRowGap - lastRowGap) * LateProgress(last);
}

// The last row's cars drive on after it is laid: the gap to the next one is kept from where they are.
float EndlessRoad::LastRowZ() const {
    if (!lastRowCar_ || !lastRowCar_->gameObject().ActiveSelf() || lastRowCar_->stopMoving) return lastRowZ_;
    return lastRowCar_->gameObject().position().z;
}

// The first row blocks the lane the player starts in, so that the first thing to learn is a swipe.
// `taken` holds the lanes the row's cars take, and those they will change to.
void EndlessRoad::LayRow(float z) {
    const int reach = Reach(z - LastRowZ());
    Lanes taken{};
    int wanted = CarsInRow(z);
    if (rowsLaid_ == 0) {
        taken[kLanes / 2] = true;
        wanted -= 1;
    }
    ChooseSafeLane(taken, reach);
    ChooseCarLanes(taken, wanted, reach);
    // Where the player may be when it passes the row: wherever no car is by then, which includes
    // a lane that a car has left.
    const Lanes carLanes = taken;
    lastRowCar_ = {};
    Lanes passable{};
    passable.fill(true);
    for (int lane = 0; lane < kLanes; ++lane) {
        if (!carLanes[lane]) continue;
        CarSlot* slot = FreeCar();
        if (!slot) break;
        PlaceCar(*slot, lane, z);
        if (!lastRowCar_) lastRowCar_ = slot->car;
        slot->laneChangeTo = ChooseLaneChange(lane, z, taken, reach);
        passable[slot->laneChangeTo >= 0 ? slot->laneChangeTo : lane] = false;
    }
    if (random().Range(0.0f, 1.0f) < goldChance) PlaceGold(taken, z);
    lastFree_ = passable;
    lastRowZ_ = z;
    rowsLaid_ += 1;
}

// As far as the player reaches from the last safe lane, one lane at most, and never one that a car
// already takes.
void EndlessRoad::ChooseSafeLane(const Lanes& taken, int reach) {
    std::array<int, 3> choices{};
    int count = 0;
    const int side = std::min(reach, 1);
    for (int lane = safeLane_ - side; lane <= safeLane_ + side; ++lane) {
        if (lane >= 0 && lane < kLanes && !taken[lane]) choices[count++] = lane;
    }
    if (count > 0) safeLane_ = choices[random().Range(0, count)];
}

// One car to begin with; up to three, and at least two, as the run gets hard; then a fourth, more
// and more often.
int EndlessRoad::CarsInRow(float z) const {
    const float progress = Progress(z);
    const int fewest = progress > 0.5f ? 2 : 1;
    const int most = 1 + static_cast<int>(std::lround(2.0f * progress));
    const int cars = random().Range(fewest, std::max(fewest, most) + 1);
    const bool fourth = random().Range(0.0f, 1.0f) < fourthCarChance * LateProgress(z);
    return cars + (fourth ? 1 : 0);
}

// Lanes at random, but never the safe lane, nor one that would leave the player no way through.
void EndlessRoad::ChooseCarLanes(Lanes& taken, int wanted, int reach) {
    for (; wanted > 0; --wanted) {
        const int first = random().Range(0, kLanes);
        int chosen = -1;
        for (int i = 0; i < kLanes && chosen < 0; ++i) {
            const int lane = (first + i) % kLanes;
            if (taken[lane] || lane == safeLane_) continue;
            taken[lane] = true;
            if (LeavesAWay(taken, reach)) chosen = lane;
            taken[lane] = false;
        }
        if (chosen < 0) return;
        taken[chosen] = true;
    }
}

// A car may later change to a lane beside it that its row leaves free, but never to the safe lane,
// nor to one that the way through needs. The lane it changes to is taken from then on.
int EndlessRoad::ChooseLaneChange(int lane, float z, Lanes& taken, int reach) {
    const float chance =
        laneChangeChance * Progress(z) + (lateLaneChangeChance - laneChangeChance) * LateProgress(z);
    if (random().Range(0.0f, 1.0f) >= chance) return -1;
    const int side = random().Range(0, 2) == 0 ? -1 : 1;
    for (const int to : {lane + side, lane - side}) {
        if (to < 0 || to >= kLanes || taken[to] || to == safeLane_) continue;
        taken[to] = true;
        if (LeavesAWay(taken, reach)) return to;
        taken[to] = false;
    }
    return -1;
}

// From clearing the last row's cars to reaching this row's, at the player's speed over the cars'.
int EndlessRoad::Reach(float gap) const {
    const float closing = std::max(PlayerSpeed() - carSpeed, 1.0f);
    const float seconds = std::max(gap - rowDepth, 0.0f) / closing;
    return std::min(static_cast<int>(seconds / laneChangeSeconds), kLanes - 1);
}

bool EndlessRoad::LeavesAWay(const Lanes& taken, int reach) const {
    for (int from = 0; from < kLanes; ++from) {
        if (!lastFree_[from]) continue;
        bool reached = false;
        for (int to = std::max(from - reach, 0); to <= std::min(from + reach, kLanes - 1); ++to)
            reached = reached || !taken[to];
        if (!reached) return false;
    }
    return true;
}

// The speed of the moment, or the cruising speed while the player is slower.
float EndlessRoad::PlayerSpeed() const {
    const auto* body = player->GetComponent<engine::Rigidbody3D>();
    const float speed = body ? body->velocity().z : 0.0f;
    return std::max(speed, cruisingSpeed);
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

void EndlessRoad::PlaceCar(CarSlot& slot, int lane, float z) {
    slot.car->gameObject().SetActive(true);
    slot.car->Drive({LaneX(lane), carHeight, z}, carSpeed);
    slot.laneChangeTo = -1;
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

float EndlessRoad::LateProgress(float z) const {
    if (z <= hardAfter) return 0.0f;
    return 1.0f - std::exp(-(z - hardAfter) / lateScale);
}

}  // namespace platform::runner_template
