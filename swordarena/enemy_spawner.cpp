#include "swordarena/enemy_spawner.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "swordarena/enemy.h"

namespace swordarena {

void EnemySpawner::OnStart() { StartRoutine(TicSpawn(InitSpawn, SpawnCircles)); }

// Each wave is a routine of its own, started by the last: the waves go on for as long as the
// spawner lives. The height is always the same, whatever the target's.
engine::Routine EnemySpawner::TicSpawn(int count, int steps) {
    for (int i = 0; i < count; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        const int ring = i % steps + 1;
        const float radius = RangeBetweenCircle * static_cast<float>(ring);
        const engine::Vector3 c = EnemyTarget->position();
        Spawn({c.x + std::cos(angle) * radius, kSpawnHeight, c.z + std::sin(angle) * radius});
    }
    co_await engine::WaitSeconds(TicRate);
    StartNextWave(count, steps);
}

void EnemySpawner::StartNextWave(int count, int steps) { StartRoutine(TicSpawn(count, steps)); }

void EnemySpawner::Spawn(engine::Vector3 position) {
    engine::GameObject& clone =
        scene().Instantiate(*Enemy, position, engine::Quaternion::Identity(), &gameObject());
    clone.GetComponent<swordarena::Enemy>()->SetTarget(EnemyTarget.Get());
}

}  // namespace swordarena
