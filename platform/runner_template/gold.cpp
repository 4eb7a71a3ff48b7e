#include "platform/runner_template/gold.h"

#include "engine/game_object.h"
#include "engine/time.h"

namespace platform::runner_template {

void Gold::OnFrame() { gameObject().Rotate({0.0f, spinSpeed * time().deltaTime, 0.0f}); }

}  // namespace platform::runner_template
