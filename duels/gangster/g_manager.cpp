/*
 * Turns a gunman's fall into a point for the other, if the match accepts it.
 */
#include "duels/gangster/g_manager.h"

namespace duels::gangster {

void GManager::PlayerScores(int playerIndex) {
    if (!AcceptsPoint()) return;
    if (playerIndex == 2) {
        score1 += 1;
    } else if (playerIndex == 1) {
        score2 += 1;
    }
    RecordPoint();
}

}  // namespace duels::gangster
