/*
 * Places the camera straight from the bullet's position at each step, with no smoothing and no
 * memory of earlier steps.
 */
#include "sniper/cam.h"

#include "engine/core/game_object.h"

namespace sniper {

namespace {
constexpr float kCameraDepth = -10.0f;
}  // namespace

void cam::OnStep() {
    const engine::Vector3 p = player->position();
    if (yConstant) {
        gameObject().SetPosition({p.x + xoff, yoff, kCameraDepth});
    } else {
        gameObject().SetPosition({0.0f, p.y - yoff, kCameraDepth});
    }
}

}  // namespace sniper
