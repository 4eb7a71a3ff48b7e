#pragma once

#include "app/options.h"

namespace engine {
class SceneRegistry;
}

namespace app {

// Plays the pack in a window until the player quits (or --frames N frames). With --screenshot,
// draws the frames off screen at the fixed frame time instead, driven by the input script like
// the headless runner, and writes the last frame as a PNG. Returns the process's exit status.
int RunWindow(const Options& options, const engine::SceneRegistry& registry);

}  // namespace app
