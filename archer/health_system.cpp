#include "archer/health_system.h"

#include "archer/enemy_bow.h"
#include "archer/ui_controller.h"
#include "engine/components/renderers.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace archer {

void HealthSystem::OnCreate() {
    uiController = scene().FindObjectOfType<UIController>();
    health = static_cast<float>(startHealth);
}

void HealthSystem::OnStart() {
    if (IsPlayer()) ragdoll->SetActive(false);
}

void HealthSystem::OnStep() { PlayerRagdollPos(); }

// The hidden ragdoll keeps to the player, so that it stands where the player fell when shown.
void HealthSystem::PlayerRagdollPos() {
    if (IsPlayer()) ragdoll->SetPosition(gameObject().position());
}

void HealthSystem::OnHeadDamage() { TakeDamage(headDamage); }

void HealthSystem::OnBodyDamage() { TakeDamage(bodyDamage); }

void HealthSystem::OnFallOut() {
    health = 0.0f;
    Die();
}

void HealthSystem::TakeDamage(int damage) {
    health -= static_cast<float>(damage);
    if (health <= 0.0f) Die();
}

void HealthSystem::Die() {
    if (died) return;
    died = true;
    if (gameObject().CompareTag("enemy")) {
        DisarmEnemy();
    } else {
        SwapPlayerForRagdoll();
    }
}

// The bow goes first, so that the sprite turned red is never the bow's.
void HealthSystem::DisarmEnemy() {
    if (EnemyBow* bow = gameObject().GetComponentInChildren<EnemyBow>()) bow->gameObject().SetActive(false);
    if (auto* sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>()) {
        sprite->color = {1.0f, 0.0f, 0.0f, 1.0f};
    }
}

void HealthSystem::SwapPlayerForRagdoll() {
    gameObject().SetActive(false);
    ragdoll->SetActive(true);
    uiController->playerDied = true;
}

bool HealthSystem::IsPlayer() const { return gameObject().CompareTag("Player"); }

}  // namespace archer
