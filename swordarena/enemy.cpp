#include "swordarena/enemy.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody3d.h"

namespace swordarena {

void Enemy::OnStart() {
    Stats->AddEnemy();
    m_currenthealth = MaxHealth;
    m_rigidbody = GetComponent<engine::Rigidbody3D>();
}

void Enemy::OnFrame() {
    if (!Target) return;
    Movement();
}

// Every enemy stops at the same distance, whatever its speed.
void Enemy::Movement() {
    const engine::Vector3 p = m_rigidbody->position();
    const engine::Vector3 t = Target->position();
    if (engine::Vector3::Distance(p, t) < kStopDistance) return;
    m_rigidbody->MovePosition(p + (t - p).Normalized() * (Speed * time().deltaTime));
}

void Enemy::AddDamage(float value) {
    m_currenthealth -= value;
    if (m_currenthealth <= 0.0f) scene().Destroy(gameObject());
}

void Enemy::OnDestroy() { Stats->AddKill(); }

}  // namespace swordarena
