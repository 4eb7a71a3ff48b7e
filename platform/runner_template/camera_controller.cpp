/*
 * Keeps an eased point, followed_, and places and aims the camera from it in OnLateFrame. While
 * the player lives, its x eases towards the chosen lane laneX_, not the target's own x, and its y
 * and z copy the target. After the death event all three axes ease towards the target. Shake only
 * starts a timer and is separate from that event.
 */
#include "platform/runner_template/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "common/math.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace platform::runner_template {

void CameraController::OnCreate() {
    if (!playerDied) return;
    const engine::Ref<CameraController> self(*this);
    deathSubscription_ = playerDied->Subscribe([self] {
        if (self) self->OnPlayerDied();
    });
}

void CameraController::OnDestroy() {
    if (playerDied) playerDied->Unsubscribe(deathSubscription_);
}

void CameraController::OnStart() {
    laneX_ = std::clamp(target->position().x, leftmostLane, rightmostLane);
    followed_ = {laneX_, target->position().y, target->position().z};
}

void CameraController::MoveRight() { laneX_ = std::min(laneX_ + laneWidth, rightmostLane); }
void CameraController::MoveLeft() { laneX_ = std::max(laneX_ - laneWidth, leftmostLane); }

void CameraController::Shake() { shakeLeft_ = shakeSeconds; }

void CameraController::OnLateFrame() {
    const engine::Vector3 at = target->position();
    const float dt = time().deltaTime;
    if (crashed_) {
        followed_ += (at - followed_) * common::Clamp01(crashSharpness * dt);
    } else {
        // The clamp keeps a long frame from overshooting the lane: at 12 per second, a frame of
        // 1/60 s covers a fifth of the gap, and one of 1/12 s or more covers all of it.
        followed_.x += (laneX_ - followed_.x) * common::Clamp01(laneSharpness * dt);
        followed_.y = at.y;
        followed_.z = at.z;
    }
    const float stretch = ViewStretch();
    const engine::Vector3 aim = followed_ + engine::Vector3{0.0f, 0.0f, lookAhead};
    const engine::Vector3 eye = followed_ + offset * stretch;
    gameObject().SetPosition(eye + ShakeOffset());
    // The direction is taken from the eye without the shake, so shaking moves the camera but does
    // not turn it.
    const engine::Vector3 forward = (aim - eye).Normalized();
    const float yaw = std::atan2(forward.x, forward.z) * common::kDegreesPerRadian;
    const float pitch = -std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * common::kDegreesPerRadian;
    gameObject().SetEulerAngles({pitch, yaw, 0.0f});
}

float CameraController::ViewStretch() const {
    const auto* camera = GetComponent<engine::Camera>();
    if (!camera) return 1.0f;
    const float tanHalfFov = std::tan(0.5f * camera->fieldOfView * common::kRadiansPerDegree);
    // At distance d the view reaches d * tanHalfFov * aspect to each side. With a 60 degree field
    // of view and aspect 0.5, 7 units need about 24.2, against an offset length of about 11.4, so
    // the stretch is about 2.1.
    const float needed = viewHalfWidth / (tanHalfFov * camera->Aspect());
    return std::max(1.0f, needed / offset.Magnitude());
}

engine::Vector3 CameraController::ShakeOffset() {
    if (shakeLeft_ <= 0.0f) return {};
    // Each call uses up shake time, so it belongs once in a frame. The strength fades linearly:
    // with 0.3 s of 0.6 left it is half of shakeStrength.
    shakeLeft_ = std::max(shakeLeft_ - time().deltaTime, 0.0f);
    const float strength = shakeStrength * shakeLeft_ / shakeSeconds;
    engine::Random& dice = random();
    return {dice.Range(-strength, strength), dice.Range(-strength, strength),
            dice.Range(-strength, strength)};
}

}  // namespace platform::runner_template
