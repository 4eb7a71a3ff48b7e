#pragma once

#include "engine/play/bot.h"

namespace duels {

// What both duels' bots do on the start and end screens: like a player, look at the screen a
// moment, then press its control: on the start screen the one for the stored number of players
// ("Play" or "2 Players"), "Play again" on the end screen.
// Whether the scene's match is one of two players.
bool TwoPlayers(const engine::Scene& scene);

class ScreenPresser {
public:
    // Whether a screen with a control shows; its control is pressed once the pause is over.
    bool Press(const engine::Scene& scene, engine::Input& input, double now, bool twoPlayers);

private:
    const engine::Widget* shown_ = nullptr;  // the control in view, for the pause
    double shownAt_ = 0.0;
};

}  // namespace duels
