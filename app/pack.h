#pragma once

namespace engine {
class Engine;
class SceneRegistry;
}  // namespace engine

namespace app {

// Registers every scene of the pack, its build tables and the operations its controls call.
void RegisterPack(engine::SceneRegistry& registry);

// Quitting from a mini-game leads back to the launcher; only the launcher quits the application.
void LeaveMiniGameOrQuit(engine::Engine& engine);

}  // namespace app
