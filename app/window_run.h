#pragma once

#include <memory>

#include "app/options.h"

namespace engine {
class SceneRegistry;
}

namespace app {

// Plays the pack in a window until the player quits (or --frames N frames). With --screenshot,
// draws the frames off screen at the fixed frame time instead, driven by the input script like
// the headless runner, and writes the last frame as a PNG. Returns the process's exit status.
//
// With `keepOpen`, the window and its OpenGL context are left open in it when the run returns,
// everything else being closed (the game's progress saved): a process that ends right after lets
// the system take them down, at once and faster than closing them does.
int RunWindow(const Options& options, const engine::SceneRegistry& registry,
              std::shared_ptr<void>* keepOpen = nullptr);

}  // namespace app
