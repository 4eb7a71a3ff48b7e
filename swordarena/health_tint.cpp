/*
 * Maps a share of health left to one of 16 shared materials, and a colour back to a share lost.
 * Both ways go through ColorOf, so a painted step is recognised again; the way back gives the loss
 * rounded down to its step.
 */
#include "swordarena/health_tint.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace swordarena {

namespace {

float SqrDistance(engine::Color a, engine::Color b) {
    const engine::Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b;
}

}  // namespace

HealthTint::HealthTint() {
    for (int step = 0; step < kSteps; ++step) {
        steps_[static_cast<std::size_t>(step)] = std::make_shared<engine::Material>(
            engine::Material{"enemy hurt " + std::to_string(step), ColorOf(step), "lit"});
    }
}

const std::shared_ptr<engine::Material>& HealthTint::For(float healthLeft) const {
    return steps_[static_cast<std::size_t>(StepOf(healthLeft))];
}

// A step for each eighth of the health lost; whatever is left of the last eighth shows the darkest.
int HealthTint::StepOf(float healthLeft) {
    const float lost = 1.0f - std::clamp(healthLeft, 0.0f, 1.0f);
    // Losing 0.3 gives 4.8, so step 4; losing everything gives 16, which is held to 15, the last
    // index.
    return std::min(static_cast<int>(lost * kSteps), kSteps - 1);
}

engine::Color HealthTint::ColorOf(int step) {
    const float t = static_cast<float>(step) / static_cast<float>(kSteps - 1);
    return kFullHealth + (kNearlyDead - kFullHealth) * t;
}

float HealthTint::LossShownBy(engine::Color color) {
    // Compared with a squared distance: neighbouring steps are about 0.0018 apart by that measure,
    // so a colour matches one step at most.
    constexpr float kSameColour = 1e-4f;
    for (int step = 0; step < kSteps; ++step) {
        if (SqrDistance(color, ColorOf(step)) < kSameColour)
            return static_cast<float>(step) / static_cast<float>(kSteps);
    }
    return 0.0f;
}

}  // namespace swordarena
