#pragma once

#include "engine/core/component.h"

namespace archer {

class UIController;

// An archer's health. Arrows on the head and on the body cost different damage; at zero the enemy
// loses its bow and turns red, and the player is swapped for its ragdoll and the game ends.
class HealthSystem : public engine::Component {
public:
    int startHealth = 0;
    int headDamage = 0;
    int bodyDamage = 0;
    engine::Ref<engine::GameObject> ragdoll;
    float health = 0.0f;
    bool died = false;
    engine::Ref<UIController> uiController;

    void OnCreate() override;
    void OnStart() override;
    void OnStep() override;

    void OnHeadDamage();
    void OnBodyDamage();
    // Falling out of the level is death, whatever health is left.
    void OnFallOut();

private:
    void PlayerRagdollPos();
    void TakeDamage(int damage);
    void Die();
    void DisarmEnemy();
    void SwapPlayerForRagdoll();
    bool IsPlayer() const;
};

}  // namespace archer
