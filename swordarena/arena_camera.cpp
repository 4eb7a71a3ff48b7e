/*
 * Places a perspective camera behind and above the character at a fixed pitch, as far back as
 * field of view and aspect require.
 */
#include "swordarena/arena_camera.h"

#include <algorithm>
#include <cmath>

#include "common/math.h"
#include "engine/components/camera.h"
#include "engine/core/game_object.h"

namespace swordarena {

void ArenaCamera::Follow() {
    if (!character) return;
    const float tilt = pitch * common::kRadiansPerDegree;
    const engine::Vector3 back{0.0f, std::sin(tilt), -std::cos(tilt)};
    const engine::Vector3 centre = character->position() + engine::Vector3::Forward() * lookAhead;
    gameObject().SetPosition(centre + back * Distance());
    gameObject().SetEulerAngles({pitch, 0.0f, 0.0f});
}

// The larger need wins: at a 60-degree field of view and aspect 0.5, height asks for 22.5 units
// and width for 38.1.
float ArenaCamera::Distance() const {
    const engine::Camera* camera = GetComponent<engine::Camera>();
    const float halfView = std::tan(0.5f * camera->fieldOfView * common::kRadiansPerDegree);
    return std::max(viewHalfHeight / halfView, viewHalfWidth / (halfView * camera->Aspect()));
}

}  // namespace swordarena
