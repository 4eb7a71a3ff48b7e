#pragma once

#include "engine/core/component.h"

namespace fighter {

class Enemy;
class Spawner;

// Raises the pace of a match: over `rampSeconds` of play the releases come closer together and the
// enemies released fly faster, from the first values to the last, and stay there. It counts while its
// object (the spawner's) is active, in scaled time.
class SpawnPace : public engine::Component {
public:
    engine::Ref<Spawner> spawner;
    engine::Ref<Enemy> enemyTemplate;  // the clones take its velocity
    float firstSpawnRate = 1.2f;
    float lastSpawnRate = 0.45f;
    float firstVelocity = 27.0f;
    float lastVelocity = 45.0f;
    float rampSeconds = 60.0f;

    void OnStart() override { Apply(); }
    void OnFrame() override;

private:
    void Apply();

    float played = 0.0f;  // seconds of scaled time while active
};

}  // namespace fighter
