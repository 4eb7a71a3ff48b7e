#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace fighter {

// The scene "fighter": the arena with the spinning fighter, the enemy template and its spawner, the
// start, settings and end screens, the flash, the explosion and the cycling background.
void BuildScene(engine::Scene& scene);
// Adds the scene, with its build table {"fighter"} so that the restart (build index 0) replays it,
// and the operations its controls call.
void Register(engine::SceneRegistry& registry);

}  // namespace fighter
