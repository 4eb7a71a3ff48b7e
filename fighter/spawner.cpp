#include "fighter/spawner.h"

#include "common/quaternion.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace fighter {

void Spawner::OnFrame() {
    time += engine::Component::time().deltaTime;
    if (time > spawnRate) {
        time = 0.0f;
        ReleaseEnemy();
    }
}

// A direction of length 0 (or within 0.00001 of it) stays zero: that enemy starts at the origin.
void Spawner::ReleaseEnemy() {
    const float x = random().Range(-range.x, range.x);
    const float y = random().Range(-range.y, range.y);
    const common::Vector2 direction = common::Vector2{x, y}.Normalized();
    const common::Vector3 at{direction.x * minSpawnDistance, direction.y * minSpawnDistance, 0.0f};
    engine::GameObject& enemy = scene().Instantiate(*enemyPrefab, at, common::Quaternion::Identity());
    enemy.SetActive(true);
}

}  // namespace fighter
