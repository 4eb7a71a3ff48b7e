#pragma once

#include "engine/core/game_object.h"
#include "platform/scale_shake.h"

// Motions of scene objects over time.
namespace platform::Tween {

// Shakes the object's local scale for `duration` seconds of scaled time and leaves it exactly
// where it started; see ScaleShake. `strength` is the same on all axes, `vibrato` the number of
// shakes, `randomness` in degrees. The shake lives on the object, so it ends with the object.
ScaleShake& ShakeScale(engine::GameObject& object, float duration, float strength, int vibrato,
                       float randomness, bool fadeOut);

}  // namespace platform::Tween
