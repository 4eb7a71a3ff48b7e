/*
 * Walks an enemy to its target through its rigidbody, and turns damage into a darker tint or a
 * destruction. The start takes the body and the renderer that the later calls use. The kill is
 * counted in OnDestroy, not by the fatal hit.
 */
#include "swordarena/enemy.h"

#include "engine/components/renderers.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody3d.h"

namespace swordarena {

void Enemy::OnStart() {
    Stats->AddEnemy();
    m_currenthealth = MaxHealth;
    m_rigidbody = GetComponent<engine::Rigidbody3D>();
    m_renderer = GetComponent<engine::MeshRenderer>();
    ShowHealth();
}

void Enemy::OnFrame() {
    if (!Target) return;
    Movement();
}

// Every enemy stops at the same distance, whatever its speed.
void Enemy::Movement() {
    const engine::Vector3 p = m_rigidbody->position();
    const engine::Vector3 t = Target->position();
    // Past this check the distance is at least 5, so the direction below is not taken from a zero
    // vector.
    if (engine::Vector3::Distance(p, t) < kStopDistance) return;
    m_rigidbody->MovePosition(p + (t - p).Normalized() * (Speed * time().deltaTime));
}

void Enemy::AddDamage(float value) {
    m_currenthealth -= value;
    if (m_currenthealth <= 0.0f) {
        scene().Destroy(gameObject());
        return;
    }
    ShowHealth();
}

void Enemy::ShowHealth() {
    engine::MeshRenderer* renderer = m_renderer.Get();
    // A maximum of zero would break the division below; 700 left of 1000 asks for the tint of 0.7.
    if (!Tint || !renderer || MaxHealth <= 0.0f) return;
    renderer->sharedMaterial = Tint->For(m_currenthealth / MaxHealth);
}

void Enemy::OnDestroy() { Stats->AddKill(); }

}  // namespace swordarena
