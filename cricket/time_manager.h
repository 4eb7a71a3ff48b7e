#pragma once

#include "engine/core/component.h"

namespace cricket {

// The slow-motion controller. A slow motion drops the engine's time scale to `slowdownFactor` and
// makes the physics step period as much finer; every frame the time scale climbs back by
// 1 / `slowdownLength` per real second, and never goes above 1. The finer step period stays.
class TimeManager : public engine::Component {
public:
    float slowdownFactor = 0.05f;
    float slowdownLength = 2.0f;  // real seconds from time scale 0 back to 1

    void DoSlowmotion();

    void OnFrame() override;
};

}  // namespace cricket
