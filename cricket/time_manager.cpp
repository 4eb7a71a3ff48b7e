/*
 * Lowers the engine clock's time scale on request and raises it again each frame.
 */
#include "cricket/time_manager.h"

#include <algorithm>

#include "engine/core/time.h"

namespace cricket {

namespace {
constexpr float kNormalStepPeriod = 0.02f;
}

void TimeManager::DoSlowmotion() {
    engine::Time& clock = time();
    clock.timeScale = slowdownFactor;
    clock.fixedDeltaTime = clock.timeScale * kNormalStepPeriod;
}

void TimeManager::OnFrame() {
    engine::Time& clock = time();
    // Unscaled time keeps the recovery rate the same however slow the game runs.
    clock.timeScale += (1.0f / slowdownLength) * clock.unscaledDeltaTime;
    clock.timeScale = std::clamp(clock.timeScale, 0.0f, 1.0f);
}

}  // namespace cricket
