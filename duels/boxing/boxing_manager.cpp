/*
 * Credits a landed punch to one boxer and records the point with the shared match.
 */
#include "duels/boxing/boxing_manager.h"

namespace duels::boxing {

void BoxingManager::PlayerScores(int playerIndex) {
    // A refused point changes neither score and is not recorded.
    if (!AcceptsPoint()) return;
    if (playerIndex == 1) {
        score1 += 1;
    } else if (playerIndex == 2) {
        score2 += 1;
    }
    RecordPoint();
}

}  // namespace duels::boxing
