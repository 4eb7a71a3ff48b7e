/*
 * Begin sets up a shake, and OnFrame then blends the scale's offset from one swing's target to the
 * next until the time is up. Offsets are always added to `rest_`, never to the current scale, so
 * errors do not build up. Finish and OnDisable both put `rest_` back.
 */
#include "platform/scale_shake.h"

#include <algorithm>

#include "common/quaternion.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace platform {

void ScaleShake::Begin(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // During a shake the local scale includes an offset; taking it as the resting scale would
    // leave the object the wrong size afterwards.
    if (!shaking_) rest_ = gameObject().localScale();
    duration_ = std::max(duration, 0.0f);
    strength_ = strength;
    randomness_ = randomness;
    // At least one swing out and the one back: a vibrato of 10 gives 11 swings, and 0 gives 2.
    swings_ = std::max(vibrato, 1) + 1;
    fadeOut_ = fadeOut;
    elapsed_ = 0.0f;
    swing_ = 0;
    // Go on from wherever an earlier shake has the scale now.
    from_ = gameObject().localScale() - rest_;
    direction_ = RandomDirection();
    to_ = SwingTarget(0);
    shaking_ = true;
    SetEnabled(true);
    if (duration_ <= 0.0f) Finish();
}

void ScaleShake::OnFrame() {
    if (!shaking_) return;
    elapsed_ += time().deltaTime;
    if (elapsed_ >= duration_) {
        Finish();
        return;
    }
    const float swingLength = duration_ / static_cast<float>(swings_);
    const int swing = std::min(static_cast<int>(elapsed_ / swingLength), swings_ - 1);
    // A long frame may pass several swings. Each target is still worked out in turn, because its
    // direction is turned from the one before.
    while (swing_ < swing) {
        ++swing_;
        from_ = to_;
        to_ = SwingTarget(swing_);
    }
    const float along = (elapsed_ - static_cast<float>(swing_) * swingLength) / swingLength;
    gameObject().SetLocalScale(rest_ + engine::Vector3::Lerp(from_, to_, std::clamp(along, 0.0f, 1.0f)));
}

void ScaleShake::OnDisable() {
    if (!shaking_) return;
    shaking_ = false;
    gameObject().SetLocalScale(rest_);
}

// The offset from the resting scale at the end of a swing; the last swing ends at rest.
engine::Vector3 ScaleShake::SwingTarget(int swing) {
    if (swing >= swings_ - 1) return {};
    if (swing > 0) direction_ = Turned(-direction_);
    const float shakes = static_cast<float>(swings_ - 1);
    // With 10 shakes fading out, swing 0 has full strength, swing 5 half and swing 9 a tenth.
    const float amplitude = fadeOut_ ? 1.0f - static_cast<float>(swing) / shakes : 1.0f;
    return direction_ * (strength_ * amplitude);
}

engine::Vector3 ScaleShake::RandomDirection() {
    engine::Random& dice = random();
    const engine::Vector3 direction =
        engine::Vector3{dice.Range(-1.0f, 1.0f), dice.Range(-1.0f, 1.0f), dice.Range(-1.0f, 1.0f)}
            .Normalized();
    // Three zeros have no direction, so up is used instead.
    return direction == engine::Vector3::Zero() ? engine::Vector3::Up() : direction;
}

engine::Vector3 ScaleShake::Turned(engine::Vector3 direction) {
    engine::Random& dice = random();
    const float r = randomness_;
    const engine::Quaternion turn =
        engine::Quaternion::Euler(dice.Range(-r, r), dice.Range(-r, r), dice.Range(-r, r));
    return (turn * direction).Normalized();
}

void ScaleShake::Finish() {
    // Cleared before SetEnabled, so that an OnDisable it may cause returns at once.
    shaking_ = false;
    gameObject().SetLocalScale(rest_);
    SetEnabled(false);
}

}  // namespace platform
