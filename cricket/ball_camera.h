#pragma once

#include "cricket/bowlerscript.h"
#include "engine/core/component.h"

namespace cricket {

// The camera's follow of a struck ball. A smash flies far out of the batting view, so once its
// "SMASH" has been seen the camera chases the ball for a moment from behind and above, and stays on the spot
// where it crosses the boundary, where its "4" rises; it swings back to the view the animator gives once the
// ball is gone or the next ball is bowled. Its blend runs in real time, so a slow motion does not stall it.
class BallCamera : public engine::Component {
public:
    engine::Ref<bowlerscript> Bowler;  // its next delivery ends a follow

    // From the frame after the bat meets the ball.
    void Follow(engine::GameObject& ball);
    // The camera stops chasing and keeps looking at this point.
    void HoldAt(engine::Vector3 point);

    bool Following() const { return following_; }

    // After the animator has placed the camera for the frame.
    void OnLateFrame() override;

private:
    void EndWhenOver();
    engine::Vector3 Target() const;
    void UpdateChaseDirection(engine::Vector3 target);
    void PlaceBetweenViews(float blend);

    engine::Ref<engine::GameObject> ball_;
    engine::Vector3 struckAt_;
    engine::Vector3 chaseDirection_ = engine::Vector3::Forward();
    engine::Vector3 heldAt_;
    bool following_ = false;
    bool held_ = false;
    int deliveryAtStrike_ = 0;
    float sinceStrike_ = 0.0f;  // real seconds
    float blend_ = 0.0f;        // 0: the animator's view, 1: the chase view
};

}  // namespace cricket
