#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace runner {

// The scene "runner": the endless road with its traffic and gold, the player, the characters to
// choose from, the camera, sounds and coins, and the start, running and game-over screens.
void BuildScene(engine::Scene& scene);
// Adds the scene, which loads by the pack's table, and the operations its controls call.
void Register(engine::SceneRegistry& registry);

}  // namespace runner
