/*
 * Corrects the object's position late in the frame: it is first clamped to the fence's square,
 * then pushed out of the pillar's circle, and its height is kept throughout.
 */
#include "swordarena/keep_in_arena.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace swordarena {

void KeepInArena::OnLateFrame() {
    const engine::Vector3 at = gameObject().position();
    engine::Vector3 inside{std::clamp(at.x, -halfSize, halfSize), at.y,
                           std::clamp(at.z, -halfSize, halfSize)};
    if (pillar) inside = OutOfThePillar(inside);
    if (inside != at) gameObject().SetPosition(inside);
}

// Straight out from the pillar's middle, to its side; from the very middle, towards the camera.
engine::Vector3 KeepInArena::OutOfThePillar(engine::Vector3 at) const {
    const engine::Vector3 middle = pillar->position();
    const engine::Vector3 out{at.x - middle.x, 0.0f, at.z - middle.z};
    if (out.SqrMagnitude() >= pillarRadius * pillarRadius) return at;
    // With a radius of 1.5 and the pillar at the origin, x 0.6 and z 0.8 lie 1 away and move out
    // to 0.9 and 1.2.
    const engine::Vector3 away = out.SqrMagnitude() > 0.0f ? out.Normalized() : engine::Vector3{0, 0, -1};
    return {middle.x + away.x * pillarRadius, at.y, middle.z + away.z * pillarRadius};
}

}  // namespace swordarena
