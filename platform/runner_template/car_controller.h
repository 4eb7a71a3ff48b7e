#pragma once

#include "engine/core/component.h"
#include "engine/physics/rigidbody3d.h"

namespace platform::runner_template {

// Drives a car along its lane (world +z) at its speed, and into the next lane when told, after
// blinking its indicator for a moment. A car that was hit is stopped by the player's flags: it no
// longer drives or steers and tumbles freely until the road puts it out again.
class CarController : public engine::Component {
public:
    static constexpr std::uint32_t kDrivingConstraints = engine::kFreezePositionY | engine::kFreezeRotation;

    bool stopMoving = false;
    bool stopTurning = false;
    float speed = 7.0f;                         // units per second along the lane
    float turnSpeed = 4.0f;                     // units per second sideways while changing lane
    float signalSeconds = 0.8f;                 // the indicator blinks this long before the car steers
    engine::Ref<engine::GameObject> indicator;  // blinks before a lane change

    void OnStart() override;
    void OnStep() override;
    void OnFrame() override;

    // Puts the car back on the road, upright, driving at `carSpeed` in the lane of `position`.
    void Drive(engine::Vector3 position, float carSpeed);
    // Signals, then steers to the lane at `x`.
    void ChangeLane(float x);
    bool ChangingLane() const { return changingLane_; }
    float laneX() const { return targetX_; }

private:
    float SidewaysVelocity() const;
    engine::Rigidbody3D& body();

    engine::Ref<engine::Rigidbody3D> body_;
    bool changingLane_ = false;
    float targetX_ = 0.0f;
    float signalLeft_ = 0.0f;
    float blinkClock_ = 0.0f;
};

}  // namespace platform::runner_template
