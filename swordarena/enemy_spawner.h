#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace swordarena {

// Surrounds its target with a wave of enemies every `TicRate` seconds, for as long as it lives: a
// wave is spread evenly round a circle, its enemies taking the rings in turn (the first on the
// nearest ring, the next on the second, ...), centred on where the target stands when the wave
// starts. The enemies are the spawner's children and walk towards the target.
class EnemySpawner : public engine::Component {
public:
    static constexpr float kSpawnHeight = 0.5f;

    engine::Ref<engine::GameObject> EnemyTarget;  // the rings' centre, and every enemy's target
    engine::Ref<engine::GameObject> Enemy;        // the template to clone, with an Enemy
    int InitSpawn = 100;                          // enemies per wave
    int SpawnCircles = 3;                         // rings per wave; at least 1
    float RangeBetweenCircle = 5.0f;              // radius step between rings
    float TicRate = 2.5f;                         // seconds between waves, scaled time

    void OnStart() override;

private:
    void Spawn(engine::Vector3 position);
    // Keeps its two arguments for its whole run.
    engine::Routine TicSpawn(int count, int steps);
    void StartNextWave(int count, int steps);
};

}  // namespace swordarena
