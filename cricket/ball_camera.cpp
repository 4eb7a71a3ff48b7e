#include "cricket/ball_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace cricket {

namespace {

constexpr float kBehindBall = 6.5f;  // metres behind the ball along its flight over the ground
constexpr float kAboveBall = 1.8f;
constexpr float kBlendSeconds = 0.45f;  // real seconds from one view to the other
constexpr float kFollowDelay = 0.4f;    // real seconds the batting view stays on the "SMASH"
// Closer than this to where it was struck, the ball's way is not yet clear: the camera keeps its heading.
constexpr float kSettledDistance = 1.0f;
constexpr float kDegreesPerRadian = 57.29578f;

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

// The turn that points the camera's forward axis (+z) along `direction`.
engine::Quaternion LookAlong(engine::Vector3 direction) {
    const float yaw = std::atan2(direction.x, direction.z) * kDegreesPerRadian;
    const float pitch = std::atan2(-direction.y, Flat(direction).Magnitude()) * kDegreesPerRadian;
    return engine::Quaternion::Euler(pitch, yaw, 0.0f);
}

float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

void BallCamera::Follow(engine::GameObject& ball) {
    ball_ = ball;
    struckAt_ = ball.position();
    chaseDirection_ = Flat(gameObject().rotation() * engine::Vector3::Forward()).Normalized();
    following_ = true;
    held_ = false;
    deliveryAtStrike_ = Bowler ? Bowler->BallThrowCount : 0;
    sinceStrike_ = 0.0f;
}

void BallCamera::HoldAt(engine::Vector3 point) {
    if (!following_ || held_) return;
    held_ = true;
    heldAt_ = point;
}

void BallCamera::OnLateFrame() {
    EndWhenOver();
    sinceStrike_ += time().unscaledDeltaTime;
    const bool chasing = following_ && sinceStrike_ >= kFollowDelay;
    const float step = time().unscaledDeltaTime / kBlendSeconds;
    blend_ = std::clamp(blend_ + (chasing ? step : -step), 0.0f, 1.0f);
    if (blend_ > 0.0f) PlaceBetweenViews(SmoothStep(blend_));
}

void BallCamera::EndWhenOver() {
    if (!following_) return;
    const bool nextDelivery = Bowler && Bowler->BallThrowCount != deliveryAtStrike_;
    if (!ball_ || nextDelivery) {
        following_ = false;
        held_ = false;
    }
}

engine::Vector3 BallCamera::Target() const {
    if (held_ || !ball_) return heldAt_;
    return ball_->position();
}

void BallCamera::UpdateChaseDirection(engine::Vector3 target) {
    const engine::Vector3 way = Flat(target - struckAt_);
    if (way.Magnitude() > kSettledDistance) chaseDirection_ = way.Normalized();
}

// The chase view is mixed into the view the animator has just set.
void BallCamera::PlaceBetweenViews(float blend) {
    if (following_) {
        const engine::Vector3 target = Target();
        if (!held_) heldAt_ = target;  // where the camera looks if the ball goes
        UpdateChaseDirection(target);
    }
    const engine::Vector3 target = heldAt_;
    const engine::Vector3 chasePosition =
        target - chaseDirection_ * kBehindBall + engine::Vector3::Up() * kAboveBall;
    const engine::Quaternion chaseRotation = LookAlong(target - chasePosition);
    engine::GameObject& camera = gameObject();
    camera.SetPosition(engine::Vector3::Lerp(camera.position(), chasePosition, blend));
    camera.SetRotation(engine::Quaternion::Lerp(camera.rotation(), chaseRotation, blend));
}

}  // namespace cricket
