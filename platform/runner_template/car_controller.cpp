/*
 * Turns the car's flags and target lane into a body velocity in OnStep, while OnFrame runs the
 * indicator and ends a lane change. ChangeLane starts the signal timer, OnFrame counts it down,
 * and SidewaysVelocity stays at 0 until it has run out. Drive resets all of this state, so the
 * same car can be put on the road again.
 */
#include "platform/runner_template/car_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "platform/runner_template/game_manager.h"

namespace platform::runner_template {

namespace {
constexpr float kBlinksPerSecond = 4.0f;
}  // namespace

void CarController::OnStart() {
    targetX_ = gameObject().position().x;
    if (indicator) indicator->SetActive(false);
}

engine::Rigidbody3D& CarController::body() {
    if (!body_) body_ = GetComponent<engine::Rigidbody3D>();
    return *body_;
}

// The traffic waits on the start screen.
void CarController::OnStep() {
    // Returning without setting a velocity leaves a hit car to the physics; setting one here would
    // override its tumble at each step.
    if (stopMoving) return;
    const GameManager* manager = GameManager::Instance();
    const bool waiting = manager && manager->gameState == GameState::Start;
    body().SetVelocity({SidewaysVelocity(), 0.0f, waiting ? 0.0f : speed});
}

// Towards the target lane, slowing for the last bit so that the car ends exactly in it.
float CarController::SidewaysVelocity() const {
    if (stopTurning || !changingLane_ || signalLeft_ > 0.0f) return 0.0f;
    const float gap = targetX_ - gameObject().position().x;
    const float step = time().deltaTime;
    // Within one step's reach, the speed is cut to close the gap exactly: at turnSpeed 4 and a
    // step of 0.02 s, a gap of 0.05 gives 2.5. A step of zero must not divide.
    if (std::fabs(gap) <= turnSpeed * step) return step > 0.0f ? gap / step : 0.0f;
    return gap > 0.0f ? turnSpeed : -turnSpeed;
}

void CarController::OnFrame() {
    if (!changingLane_) return;
    signalLeft_ -= time().deltaTime;
    blinkClock_ += time().deltaTime;
    const bool arrived = signalLeft_ <= 0.0f && std::fabs(targetX_ - gameObject().position().x) < 0.01f;
    // Clearing the flag also makes `lit` false below, so the indicator goes dark in this same
    // call; later frames return at the top.
    if (arrived || stopTurning) changingLane_ = false;
    if (!indicator) return;
    const bool lit = changingLane_ && std::fmod(blinkClock_ * kBlinksPerSecond, 1.0f) < 0.5f;
    if (indicator->ActiveSelf() != lit) indicator->SetActive(lit);
}

void CarController::Drive(engine::Vector3 position, float carSpeed) {
    stopMoving = false;
    stopTurning = false;
    speed = carSpeed;
    changingLane_ = false;
    targetX_ = position.x;
    if (indicator) indicator->SetActive(false);
    gameObject().SetPosition(position);
    gameObject().SetRotation(engine::Quaternion::Identity());
    engine::Rigidbody3D& rigid = body();
    rigid.SetConstraints(kDrivingConstraints);
    rigid.SetAngularVelocity({});
    rigid.SetVelocity({0.0f, 0.0f, speed});
}

void CarController::ChangeLane(float x) {
    if (stopMoving || stopTurning) return;
    changingLane_ = true;
    targetX_ = x;
    signalLeft_ = signalSeconds;
    blinkClock_ = 0.0f;
    if (indicator) {
        // The indicator sits on the side the car steers to.
        engine::Vector3 at = indicator->localPosition();
        // fabs drops the sign left by an earlier lane change, so the side depends only on the new
        // direction.
        at.x = std::fabs(at.x) * (x > gameObject().position().x ? 1.0f : -1.0f);
        indicator->SetLocalPosition(at);
    }
}

}  // namespace platform::runner_template
