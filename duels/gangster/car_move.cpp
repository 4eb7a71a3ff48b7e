/*
 * Moves both cars by speed times frame time, then sets a car that has reached its end exactly on
 * the opposite end, keeping its y and z; any overshoot is dropped.
 */
#include "duels/gangster/car_move.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace duels::gangster {

namespace {
void SetX(engine::GameObject& car, float x) {
    engine::Vector3 at = car.position();
    at.x = x;
    car.SetPosition(at);
}
}  // namespace

void CarMove::OnFrame() {
    const float travel = speed * time().deltaTime;
    leftCar->Translate({-travel, 0.0f, 0.0f});
    rightCar->Translate({travel, 0.0f, 0.0f});
    if (leftCar->position().x <= initialPos.x) SetX(*leftCar, finalPos.x);
    if (rightCar->position().x >= finalPos.x) SetX(*rightCar, initialPos.x);
}

}  // namespace duels::gangster
