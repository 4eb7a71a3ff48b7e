/*
 * Each counter changes before its event is raised, so listeners read the new total; Reset changes
 * all three without notifying anyone.
 */
#include "swordarena/stats.h"

namespace swordarena {

void Stats::Reset() {
    m_enemiesKilled = 0;
    m_enemiesAlive = 0;
    m_damageDealt = 0.0f;
}

void Stats::AddKill() {
    m_enemiesKilled += 1;
    OnKillAdded.Raise();
}

void Stats::AddEnemy() {
    m_enemiesAlive += 1;
    OnEnemyAdded.Raise();
}

void Stats::AddDamage(float damage) {
    m_damageDealt += damage;
    OnDamageDealt.Raise();
}

}  // namespace swordarena
