#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace duels::boxing {

// The boxing duel's scene "boxing", which reloads itself after each point, and the operations its
// controls call.
void Register(engine::SceneRegistry& registry);

void BuildScene(engine::Scene& scene);

}  // namespace duels::boxing
