#pragma once

#include "engine/core/component.h"

namespace archer {

// Trails the archer: the camera eases towards a point beside it, at a height that switches between
// a near-ground and a high offset only when the archer leaves the band between two heights.
class CamFollow : public engine::Component {
public:
    // Added to yoff on a mobile platform when the camera starts.
    static constexpr float kMobileExtraYoff = 8.0f;

    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> ground;
    float xoff = -15.0f;
    float yoff = 0.0f;
    float yoffHigh = 0.0f;
    float cameraSpeed = 5.0f;
    float maxDistanceFromGround = 0.0f;
    float minDistanceFromGround = 0.0f;
    engine::Vector3 playerPos;
    float ypos = 0.0f;
    engine::Vector3 nextPos;
    engine::Vector3 newPos;

    void OnStart() override;
    void OnStep() override;

private:
    void UpdateYoffOnMoble();
    void FollowPlayer();
    void FollowOnYAxis();
};

}  // namespace archer
