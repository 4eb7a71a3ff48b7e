#pragma once

#include "engine/core/component.h"

namespace platform {

// Shakes its object's local scale: `vibrato` swings in random directions, each turned from the
// opposite of the last by up to `randomness` degrees and `strength` long (shrinking towards the
// end with fade out), then a last swing back. When the shake ends, or its object is deactivated,
// the scale is exactly what it was when the shake began; a shake asked for during another keeps
// that same resting scale. Runs in scaled time.
class ScaleShake : public engine::Component {
public:
    void Begin(float duration, float strength, int vibrato, float randomness, bool fadeOut);
    bool Shaking() const { return shaking_; }
    engine::Vector3 restScale() const { return rest_; }

    void OnFrame() override;
    void OnDisable() override;

private:
    engine::Vector3 SwingTarget(int swing);
    engine::Vector3 RandomDirection();
    engine::Vector3 Turned(engine::Vector3 direction);
    void Finish();

    engine::Vector3 rest_ = engine::Vector3::One();
    float duration_ = 0.0f;
    float strength_ = 0.0f;
    float randomness_ = 0.0f;
    int swings_ = 1;  // the vibrato's swings and the swing back
    bool fadeOut_ = false;

    float elapsed_ = 0.0f;
    int swing_ = 0;
    engine::Vector3 from_;
    engine::Vector3 to_;
    engine::Vector3 direction_;
    bool shaking_ = false;
};

}  // namespace platform
