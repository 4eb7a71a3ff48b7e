/*
 * Adds an accepted punch to one boxer's score and passes the scorer's index, or 0, to RecordPoint.
 */
#include "duels/boxing/boxing_manager.h"

namespace duels::boxing {

void BoxingManager::PlayerScores(int playerIndex) {
    if (!AcceptsPoint()) return;
    int scorer = 0;
    if (playerIndex == 1) {
        AddPoint(score1);
        scorer = 1;
    } else if (playerIndex == 2) {
        AddPoint(score2);
        scorer = 2;
    }
    RecordPoint(scorer);
}

}  // namespace duels::boxing
