#include "linedefence/arrival_pace.h"

#include <algorithm>

#include "engine/core/time.h"
#include "linedefence/m_game_manager.h"

namespace linedefence {

namespace {
constexpr float kSecondsPerMinute = 60.0f;
}  // namespace

// The pace stands still before the start and after the end.
void ArrivalPace::OnStep() {
    if (!manager->enabled() || manager->isGameOver) return;
    played += time().deltaTime;
    manager->timeToInstantiateEachEnemy =
        std::max(shortestInterval, firstInterval - shorterPerMinute * played / kSecondsPerMinute);
}

}  // namespace linedefence
