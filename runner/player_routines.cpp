// The player's timed motions: the speed ramp, the lane change and its lean, and the death spin.
#include <cmath>

#include "common/math.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "platform/runner_template/game_manager.h"
#include "runner/player_controller.h"

namespace runner {

namespace {

using platform::runner_template::GameManager;
using platform::runner_template::GameState;

constexpr float kRampWaitSeconds = 0.5f;
constexpr float kSpinTorque = -500.0f;
constexpr int kSpinPushes = 2;

const GameManager& Manager() { return *GameManager::Instance(); }

// The component's sign times `size`; a component of exactly 0, which has no sign, stays 0.
float WithSignOf(float component, float size) {
    if (component > 0.0f) return size;
    if (component < 0.0f) return -size;
    return 0.0f;
}

}  // namespace

// One frame's worth of the factor every half second, until cruising speed or the end of play; it
// always ends exactly on the cruising speed.
engine::Routine PlayerController::IncreaseCurrentSpeed() {
    while (currentSpeed < Manager().playerSpeed && Manager().gameState == GameState::Playing) {
        currentSpeed += Manager().speedIncreaseFactor * time().deltaTime;
        co_await engine::WaitSeconds(kRampWaitSeconds);
    }
    currentSpeed = Manager().playerSpeed;
}

engine::Routine PlayerController::TurnRight() { return Slide(kLaneWidth); }
engine::Routine PlayerController::TurnLeft() { return Slide(-kLaneWidth); }

// From the whole unit nearest to where the player is (lanes are not re-aligned after a knock), one
// lane along x; a target beyond the outer lanes is refused after one physics step.
engine::Routine PlayerController::Slide(float laneStep) {
    finishTurn = false;
    co_await engine::NextPhysicsStep();
    const float startX = common::RoundHalfEven(gameObject().position().x);
    const float endX = startX + laneStep;
    if (endX > kOuterLane || endX < -kOuterLane) {
        finishTurn = true;
        co_return;
    }
    const float turnTime = Manager().turnTime;
    float t = 0.0f;
    while (t < turnTime) {
        t += time().deltaTime;
        engine::Vector3 at = gameObject().position();
        at.x = startX + (endX - startX) * common::Clamp01(t / turnTime);
        gameObject().SetPosition(at);
        co_await engine::NextFrame();
    }
    finishTurn = true;
}

// Half a turn time out to the absolute heading `angle`, half back to where it started.
engine::Routine PlayerController::Rotate(float angle) {
    finishTurn = false;
    co_await engine::NextPhysicsStep();
    const float x = gameObject().position().x;
    if (!(x > -kOuterLane && x < kOuterLane)) {
        finishTurn = true;
        co_return;
    }
    const engine::Quaternion startRot = gameObject().rotation();
    const engine::Quaternion endRot = engine::Quaternion::Euler(0.0f, angle, 0.0f);
    const float half = Manager().turnTime / 2.0f;
    float t = 0.0f;
    while (t < half) {
        t += time().deltaTime;
        gameObject().SetRotation(engine::Quaternion::Lerp(startRot, endRot, common::Clamp01(t / half)));
        co_await engine::NextFrame();
    }
    float r = 0.0f;
    while (r < half) {
        r += time().deltaTime;
        gameObject().SetRotation(engine::Quaternion::Lerp(endRot, startRot, common::Clamp01(r / half)));
        co_await engine::NextFrame();
    }
    finishTurn = true;
}

// Two pushes of torque, one per physics step, then a spin at the full angular speed about each
// axis the pushes turned it about.
engine::Routine PlayerController::AddForce(engine::Ref<engine::Rigidbody3D> rigid,
                                           engine::Vector3 dirCollision) {
    int i = 0;
    while (i < kSpinPushes) {
        co_await engine::NextPhysicsStep();
        if (rigid) rigid->AddTorque(dirCollision * kSpinTorque, engine::ForceMode::Force);
        i += 1;
    }
    co_await engine::EndOfFrame();
    if (!rigid) co_return;
    const engine::Vector3 spin = rigid->angularVelocity();
    rigid->SetAngularVelocity({WithSignOf(spin.x, maxAngularVelocity), WithSignOf(spin.y, maxAngularVelocity),
                               WithSignOf(spin.z, maxAngularVelocity)});
}

}  // namespace runner
