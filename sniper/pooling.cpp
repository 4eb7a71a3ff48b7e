/*
 * Moves three slot markers ahead together and puts the obstacle at `count` on the foremost one;
 * `count` runs round the vector, whose order is the course's, so it points at the rearmost
 * obstacle.
 */
#include "sniper/pooling.h"

#include "engine/core/game_object.h"

namespace sniper {

namespace {
constexpr float kParallaxPerStep = 0.1f;

engine::Vector2 XY(const engine::GameObject& object) { return object.position().XY(); }
}  // namespace

void Pooling::OnStart() {
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
        obstacles[i]->SetPosition({obsjectSize * static_cast<float>(i), yPos, 0.0f});
    }
    count = 0;
    limitPos = XY(*obstacles[obstacles.size() - 2]);
    lastPos = XY(*obstacles.front());
    firstPos = XY(*obstacles.back());
}

// At most one obstacle moves per frame.
void Pooling::OnFrame() {
    if (player->position().x > limitPos.x) {
        // The markers go first, so that the obstacle lands on the new slot: with six slots of 20,
        // passing x 80 sends obstacle 0 to 120.
        MoveSlots(obsjectSize);
        obstacles[static_cast<std::size_t>(count)]->SetPosition({firstPos.x, firstPos.y, 0.0f});
        count += 1;
    }
    if (count >= static_cast<int>(obstacles.size())) count = 0;
}

void Pooling::OnStep() {
    if (isParallaxing) Parallax();
}

void Pooling::Parallax() { MoveSlots(kParallaxPerStep); }

void Pooling::MoveSlots(float distance) {
    limitPos = {limitPos.x + distance, yPos};
    firstPos = {firstPos.x + distance, yPos};
    lastPos = {lastPos.x + distance, yPos};
}

}  // namespace sniper
