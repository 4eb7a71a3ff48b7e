#pragma once

#include "common/vector2.h"
#include "engine/core/component.h"

namespace fighter {

// Releases an enemy every `spawnRate` seconds of scaled time, `minSpawnDistance` from the world
// origin, in a direction drawn from a box of half-widths `range` (so the diagonals of a square box
// come up more often than the axes). At time scale 0 nothing is released.
class Spawner : public engine::Component {
public:
    engine::Ref<engine::GameObject> enemyPrefab;  // the inactive enemy template; clones are activated
    common::Vector2 range;
    float spawnRate = 0.0f;         // seconds between two releases
    float minSpawnDistance = 0.0f;  // world units from the origin

    void OnFrame() override;

private:
    void ReleaseEnemy();

    float time = 0.0f;  // seconds since the last release
};

}  // namespace fighter
