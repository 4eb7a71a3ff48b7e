#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace quiz {

// The scene "quiz": the menus, the quiz screen with its number pad, and the levels' questions.
void BuildScene(engine::Scene& scene);
// Adds the scene and the operations its controls call.
void Register(engine::SceneRegistry& registry);

}  // namespace quiz
