#pragma once

namespace duels {
struct LastPoint;
}  // namespace duels

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace duels::gangster {

// The gangster duel's scene "gangster", which reloads itself after each point, and the
// operations its controls call.
void Register(engine::SceneRegistry& registry);

// The scene, whose manager shows after each reload the point that `lastPoint` keeps.
void BuildScene(engine::Scene& scene, LastPoint& lastPoint);

}  // namespace duels::gangster
