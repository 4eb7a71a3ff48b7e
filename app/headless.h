#pragma once

#include <iosfwd>

#include "app/options.h"

namespace engine {
class SceneRegistry;
}

namespace app {

// Plays a scene without a window at a fixed frame time, driven by an input script, and prints a
// JSON Lines trace. Returns the process's exit status.
int RunHeadless(const Options& options, const engine::SceneRegistry& registry, std::ostream& out,
                std::ostream& err);

}  // namespace app
