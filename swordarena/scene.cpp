/*
 * Puts the arena together from its parts, and registers the builder and its bot under one name.
 * The order of the building carries references: the target goes to the spawner and the player,
 * then the player to the camera and the controls.
 */
#include "swordarena/scene.h"

#include "engine/components/ui.h"
#include "engine/core/scene_registry.h"
#include "swordarena/bot.h"
#include "swordarena/scene_parts.h"

namespace swordarena {

// The floating-text display comes first: every hit looks it up.
void BuildScene(engine::Scene& scene, const std::shared_ptr<Stats>& stats) {
    parts::AddFloatingTexts(scene);
    parts::SetUpGravity(scene);
    parts::SetUpCollisionLayers(scene);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    parts::AddArena(scene);
    engine::GameObject& target = parts::AddTarget(scene);
    parts::AddSpawner(scene, target, parts::AddEnemyTemplate(scene, stats));
    engine::GameObject& player = parts::AddPlayer(scene, target, stats);
    parts::AddCamera(scene, player);
    parts::AddDisplays(scene, stats);
    parts::AddControls(scene, player);
}

void Register(engine::SceneRegistry& registry) {
    // The statistics are made once, when the lambda is created, so each load builds with the same
    // ones.
    registry.Add("swordarena",
                 [stats = std::make_shared<Stats>()](engine::Scene& scene) { BuildScene(scene, stats); });
    registry.AddBot("swordarena", [] { return std::make_unique<ArenaBot>(); });
}

}  // namespace swordarena
