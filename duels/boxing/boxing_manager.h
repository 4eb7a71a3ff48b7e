#pragma once

#include "duels/match_manager.h"

namespace duels::boxing {

// The boxing match: the shared match of the duels, where a point goes to the boxer whose glove
// landed.
class BoxingManager : public MatchManager {
public:
    // Called by the puncher's contact handler with its own index: 1 or 2 raises that boxer's
    // score; any other index raises none but still counts a point played.
    void PlayerScores(int playerIndex);
};

}  // namespace duels::boxing
