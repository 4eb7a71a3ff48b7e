#pragma once

#include <memory>

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace swordarena {

class Stats;

// The scene "swordarena": the fenced arena with the target in its middle, the character with its
// whirling sword, the spawner's waves of enemies, the kill and damage counters, the combo text, the
// camera over the character and, on a phone, the on-screen stick. Every arena component shares
// `stats`, which outlives the scene.
void BuildScene(engine::Scene& scene, const std::shared_ptr<Stats>& stats);
// Adds the scene, with the statistics it keeps from one load to the next.
void Register(engine::SceneRegistry& registry);

}  // namespace swordarena
