#include "archer/cam_follow.h"

#include "common/math.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"

namespace archer {

namespace {
constexpr float kCameraDepth = -10.0f;
}  // namespace

// The first height is taken before the mobile offset is added.
void CamFollow::OnStart() {
    playerPos = player->position();
    ypos = playerPos.y - yoff;
    if (input().MobilePlatform()) UpdateYoffOnMoble();
}

void CamFollow::UpdateYoffOnMoble() { yoff += kMobileExtraYoff; }

void CamFollow::OnStep() {
    FollowPlayer();
    FollowOnYAxis();
}

void CamFollow::FollowPlayer() {
    playerPos = player->position();
    nextPos = {playerPos.x + xoff, ypos, kCameraDepth};
    const engine::Vector3 cameraPos = gameObject().position();
    const float t = common::Clamp01(cameraSpeed * time().deltaTime);
    newPos = cameraPos + (nextPos - cameraPos) * t;
    gameObject().SetPosition(newPos);
}

// Inside the band (both ends included) the last choice of offset holds.
void CamFollow::FollowOnYAxis() {
    const float heightOverGround = player->position().y - ground->position().y;
    if (heightOverGround > maxDistanceFromGround) ypos = playerPos.y - yoffHigh;
    if (heightOverGround < minDistanceFromGround) ypos = playerPos.y - yoff;
}

}  // namespace archer
