#pragma once

#include "cricket/ball_camera.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace cricket {

// On the ball: what happens to the ball itself when it meets the bat, the boundary or the wicket,
// besides what those objects do. A struck ball is followed by the camera up to the boundary; a
// ball that reaches the wicket is stopped dead by the stumps and is out of play, so a late swing
// can no longer strike it.
class BallFlight : public engine::Component {
public:
    static constexpr const char* kDeadBallTag = "deadBall";

    engine::Ref<BallCamera> camera;

    void OnTriggerEnter3D(const engine::Collider3D& other) override;

private:
    engine::Routine StopAtTheStumps();
};

}  // namespace cricket
