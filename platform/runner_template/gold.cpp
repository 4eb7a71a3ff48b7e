/*
 * Spins the coin by elapsed time, not by frame count, and keeps the angle within one turn.
 */
#include "platform/runner_template/gold.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace platform::runner_template {

void Gold::OnFrame() {
    angle_ = std::fmod(angle_ + spinSpeed * time().deltaTime, 360.0f);
    gameObject().SetEulerAngles({90.0f, angle_, 0.0f});
}

}  // namespace platform::runner_template
