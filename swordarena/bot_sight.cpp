/*
 * Takes the bot's picture of the crowd: each look walks the spawner's children, leaves out the
 * inactive and the flying, and reads an enemy's loss from its material's colour, not from its
 * health.
 */
#include "swordarena/bot_sight.h"

#include "engine/components/renderers.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "swordarena/health_tint.h"

namespace swordarena {

namespace {

// The enemies of the crowd: the spawner's children.
const std::vector<engine::GameObject*>* Crowd(const engine::Scene& scene) {
    const engine::GameObject* spawner = scene.Find("spawner");
    return spawner ? &spawner->children() : nullptr;
}

float HurtShownBy(const engine::GameObject& enemy) {
    const auto* renderer = enemy.GetComponent<engine::MeshRenderer>();
    // An enemy with no material to read a colour from counts as unhurt.
    if (!renderer || !renderer->sharedMaterial) return 0.0f;
    return HealthTint::LossShownBy(renderer->sharedMaterial->color);
}

}  // namespace

void CrowdSight::Look(const engine::Scene& scene) {
    // Cleared before the search, so that without a spawner the list is empty, not left over from
    // an earlier look.
    onTheFloor_.clear();
    const std::vector<engine::GameObject*>* crowd = Crowd(scene);
    if (!crowd) return;
    for (engine::GameObject* enemy : *crowd) {
        if (!enemy->ActiveInHierarchy()) continue;
        const common::Vector3 position = enemy->position();
        if (position.y < kFlyingHeight) onTheFloor_.push_back({enemy, position, HurtShownBy(*enemy)});
    }
}

}  // namespace swordarena
