/*
 * Derives the spawner's release distance from the camera's current half extents.
 */
#include "fighter/spawn_ring.h"

#include <cmath>

#include "fighter/spawner.h"

namespace fighter {

void SpawnRing::Fit() {
    const float halfHeight = view->orthographicSize;
    const float halfWidth = halfHeight * view->Aspect();
    // Half extents of 4 and 3 with a margin of 1 give 5 + 1 = 6.
    spawner->minSpawnDistance = std::hypot(halfWidth, halfHeight) + margin;
}

}  // namespace fighter
