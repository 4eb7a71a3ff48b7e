#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace sniper {

// The sniper bullet's scene: the sniper's nest, the recycled course, the background layers, the
// camera and both canvases.
void BuildScene(engine::Scene& scene);

// Registers the scene "sniper" with its own build table, in which its restart (index 0) replays it,
// and the operations its controls call.
void Register(engine::SceneRegistry& registry);

}  // namespace sniper
