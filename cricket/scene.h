#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace cricket {

// The scene "cricket": the field, the bowler and the batsman, the menu and game-over panels, the
// slow-motion controller, the ad service, the floating texts and the rate popup.
void BuildScene(engine::Scene& scene);
// Adds the scene, with its build table {"launcher", "cricket"}, and the operations its controls call.
void Register(engine::SceneRegistry& registry);

}  // namespace cricket
