/*
 * Starts a scale shake on an object, reusing any ScaleShake already there so that overlapping
 * shakes share one resting scale.
 */
#include "platform/tween.h"

namespace platform::Tween {

ScaleShake& ShakeScale(engine::GameObject& object, float duration, float strength, int vibrato,
                       float randomness, bool fadeOut) {
    ScaleShake* shake = object.GetComponent<ScaleShake>();
    if (!shake) shake = &object.AddComponent<ScaleShake>();
    shake->Begin(duration, strength, vibrato, randomness, fadeOut);
    return *shake;
}

}  // namespace platform::Tween
