/*
 * Both components find their HealthSystem at creation and poll its died flag every frame, one to
 * show a sprite and the other to switch off an object.
 */
#include "archer/death_effects.h"

#include "archer/health_system.h"
#include "engine/core/game_object.h"

namespace archer {

void RagdollArmsLogic::OnCreate() {
    health = gameObject().GetComponentInParent<HealthSystem>();
    armSprite = GetComponent<engine::SpriteRenderer>();
    armSprite->SetEnabled(false);
}

void RagdollArmsLogic::OnFrame() { MakeArmAppear(); }

void RagdollArmsLogic::MakeArmAppear() {
    // Repeats every frame after death, which changes nothing once the sprite is on.
    if (health->died) armSprite->SetEnabled(true);
}

void EnemyController::OnCreate() { health = gameObject().GetComponentInParent<HealthSystem>(); }

void EnemyController::OnFrame() { SetOffBowArm(); }

void EnemyController::SetOffBowArm() {
    if (health->died) bowArm->SetActive(false);
}

}  // namespace archer
