/*
 * Turns the time played into a share from 0 to 1 that sets both the spawner's interval and the
 * template's velocity.
 */
#include "fighter/spawn_pace.h"

#include <algorithm>

#include "engine/core/time.h"
#include "fighter/enemy.h"
#include "fighter/spawner.h"

namespace fighter {

namespace {
float Lerp(float from, float to, float t) { return from + (to - from) * t; }
}  // namespace

void SpawnPace::OnFrame() {
    played += time().deltaTime;
    Apply();
}

void SpawnPace::Apply() {
    // After 30 of 60 seconds, rates of 1.2 and 0.45 give 0.825; a ramp of zero or less goes
    // straight to the last values.
    const float t = rampSeconds > 0.0f ? std::min(played / rampSeconds, 1.0f) : 1.0f;
    spawner->spawnRate = Lerp(firstSpawnRate, lastSpawnRate, t);
    enemyTemplate->velocity = Lerp(firstVelocity, lastVelocity, t);
}

}  // namespace fighter
