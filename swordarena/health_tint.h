#pragma once

#include <array>
#include <memory>

#include "engine/components/renderers.h"

namespace swordarena {

// How hurt an enemy looks: its red darkens in steps, from the crowd's red at full health to nearly
// black when it is nearly dead, so that a player can pick out the enemies worth finishing. The steps'
// materials are made once and shared by the whole crowd: a hit changes which one an enemy's renderer
// draws with, and makes nothing.
class HealthTint {
public:
    static constexpr int kSteps = 16;
    static constexpr engine::Color kFullHealth{0.80f, 0.22f, 0.24f, 1};
    static constexpr engine::Color kNearlyDead{0.20f, 0.04f, 0.09f, 1};

    HealthTint();

    // The material for the share of health left, 0 to 1.
    const std::shared_ptr<engine::Material>& For(float healthLeft) const;
    // The share of health lost that a colour of the steps shows: the least loss of its step, 0 for
    // the full colour and for a colour not of the steps.
    static float LossShownBy(engine::Color color);

private:
    static int StepOf(float healthLeft);
    static engine::Color ColorOf(int step);

    std::array<std::shared_ptr<engine::Material>, kSteps> steps_;
};

}  // namespace swordarena
