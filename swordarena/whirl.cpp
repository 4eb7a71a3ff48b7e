/*
 * Scales the turn by deltaTime: at 270 degrees per second, 0.02 seconds turn 5.4 degrees.
 */
#include "swordarena/whirl.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace swordarena {

void Whirl::OnFrame() { gameObject().Rotate({0.0f, degreesPerSecond * time().deltaTime, 0.0f}); }

}  // namespace swordarena
