#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace linedefence {

// The scene "linedefence": the walled field, the line template, the four enemy kinds, and the
// gameplay and game-over screens.
void BuildScene(engine::Scene& scene);
// Adds the scene, with its own build table, and the operations its controls call.
void Register(engine::SceneRegistry& registry);

}  // namespace linedefence
