#pragma once

#include "duels/match_manager.h"

namespace duels::gangster {

// The gangster match: the shared match of the duels, where a point goes against the gunman who
// fell into the death area.
class GManager : public MatchManager {
public:
    // Called by the fallen gunman's contact handler with its own index: 2 raises score1, 1 raises
    // score2; any other index raises none but still counts a point played.
    void PlayerScores(int playerIndex);
};

}  // namespace duels::gangster
