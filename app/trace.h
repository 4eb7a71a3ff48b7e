#pragma once

#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

// The lines of the headless runner's JSON Lines trace.
std::string LogLine(long frame, bool error, const std::string& message);
std::string SceneLine(long frame, const engine::Scene& scene);
std::string DumpLine(long frame, engine::Engine& engine);

}  // namespace app
