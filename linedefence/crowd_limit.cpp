/*
 * Trims the living enemies to a limit, oldest first, on physics steps after the game's end.
 */
#include "linedefence/crowd_limit.h"

#include "engine/core/scene.h"
#include "linedefence/enemy_moviment.h"
#include "linedefence/m_game_manager.h"

namespace linedefence {

// The scene's first enemy is its oldest.
void CrowdLimit::OnStep() {
    if (!manager->isGameOver) return;
    while (manager->enemyCount > mostEnemies) {
        EnemyMoviment* oldest = scene().FindObjectOfType<EnemyMoviment>();
        if (!oldest) return;
        oldest->Leave();
        // Leave() does not lower the count, which the loop's condition reads.
        manager->enemyCount -= 1;
    }
}

}  // namespace linedefence
