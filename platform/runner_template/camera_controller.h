#pragma once

#include "common/event.h"
#include "engine/components/camera.h"
#include "engine/core/component.h"

namespace platform::runner_template {

// Follows the player from behind and above, one lane at a time: the player tells it to move a lane
// left or right as it changes lane. It stays back far enough for the lanes on both sides to show on
// any screen, tall or wide. When the player dies it shakes and keeps the crash in view.
class CameraController : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;  // the player
    common::Event* playerDied = nullptr;     // the player's class-level death event
    float laneWidth = 4.0f;
    float leftmostLane = -8.0f;
    float rightmostLane = 8.0f;
    engine::Vector3 offset{0.0f, 5.5f, -10.0f};  // from the player, on a wide screen
    float lookAhead = 14.0f;                     // the view is aimed this far ahead of the player
    float viewHalfWidth = 7.0f;                  // this much on each side of the camera's lane stays in view
    float laneSharpness = 12.0f;                 // how quickly the camera settles on its lane, per second
    float crashSharpness = 3.0f;                 // how quickly it follows the tumbling player after a crash
    float shakeSeconds = 0.6f;
    float shakeStrength = 0.7f;

    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    void MoveRight();
    void MoveLeft();
    void Shake();

    float laneX() const { return laneX_; }
    bool Shaking() const { return shakeLeft_ > 0.0f; }

private:
    void OnPlayerDied() { crashed_ = true; }
    // How much farther back the camera stays than `offset` says: more than 1 on narrow screens.
    float ViewStretch() const;
    engine::Vector3 ShakeOffset();

    common::Event::Subscription deathSubscription_ = 0;
    float laneX_ = 0.0f;
    engine::Vector3 followed_;  // the point followed, eased
    float shakeLeft_ = 0.0f;
    bool crashed_ = false;
};

}  // namespace platform::runner_template
