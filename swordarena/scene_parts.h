#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "swordarena/stats.h"

namespace swordarena::parts {

// The arena's size: the fence stands this far from the middle, along x and along z.
inline constexpr float kArenaHalfSize = 60.0f;

// The collision layers: the enemies meet only the arena (its floor and walls) and the sword, not
// each other, so that a crowd of thousands costs the physics little.
namespace layer {
inline constexpr int kArena = 0;
inline constexpr int kEnemies = 8;
inline constexpr int kSword = 9;
}  // namespace layer

void SetUpGravity(engine::Scene& scene);
void SetUpCollisionLayers(engine::Scene& scene);
void AddFloatingTexts(engine::Scene& scene);
void AddArena(engine::Scene& scene);
// The target in the middle: what the enemies walk towards.
engine::GameObject& AddTarget(engine::Scene& scene);
engine::GameObject& AddEnemyTemplate(engine::Scene& scene, const std::shared_ptr<Stats>& stats);
void AddSpawner(engine::Scene& scene, engine::GameObject& target, engine::GameObject& enemy);
// The character, with the sword whirling round it, kept out of the target's pillar.
engine::GameObject& AddPlayer(engine::Scene& scene, engine::GameObject& target,
                              const std::shared_ptr<Stats>& stats);
void AddCamera(engine::Scene& scene, engine::GameObject& character);
// The counters and the combo text.
void AddDisplays(engine::Scene& scene, const std::shared_ptr<Stats>& stats);
// The stick for phones, which walks the character while held, and the keys' hint for the others.
void AddControls(engine::Scene& scene, engine::GameObject& character);

}  // namespace swordarena::parts
