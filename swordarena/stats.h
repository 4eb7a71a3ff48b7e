#pragma once

#include "common/event.h"

namespace swordarena {

// The statistics that every part of the arena shares: enemies spawned, enemies killed and damage
// dealt. It belongs to no scene object and outlives a scene load; its counters change only through
// the operations below, each raising its event after counting.
class Stats {
public:
    common::Event OnKillAdded;
    common::Event OnEnemyAdded;
    common::Event OnDamageDealt;

    // Zeroes the three counters; raises nothing.
    void Reset();
    void AddKill();
    void AddEnemy();
    void AddDamage(float damage);

    int GetKills() const { return m_enemiesKilled; }
    // The enemies started minus the enemies destroyed.
    int GetEnemyCount() const { return m_enemiesAlive - m_enemiesKilled; }
    float GetDealtDamage() const { return m_damageDealt; }

private:
    int m_enemiesKilled = 0;
    int m_enemiesAlive = 0;  // enemies that have started; never decreased
    float m_damageDealt = 0.0f;
};

}  // namespace swordarena
