#pragma once

#include "engine/play/bot.h"

namespace duels {

class MatchManager;

// What both duels' bots see of the screens, and do on them: like a player, look at the screen a
// moment, then press its control: on the start screen the one for the stored number of players
// ("Play" or "2 Players"), "Play again" on the end screen. A bot is made anew for each scene, so
// the screens are looked up once, in the first frame.
class ScreenPresser {
public:
    // Each frame, before the rest.
    void See(const engine::Scene& scene);
    // Whether the match is one of two players.
    bool TwoPlayers() const;
    // Whether the in-match overlay shows.
    bool InPlay() const { return Shown(score_); }
    // Whether a screen with a control shows; its control is pressed once the pause is over.
    bool Press(engine::Input& input, double now);

private:
    static bool Shown(const engine::Widget* widget);

    bool seen_ = false;
    const MatchManager* manager_ = nullptr;
    const engine::Widget* play_ = nullptr;
    const engine::Widget* twoPlayers_ = nullptr;
    const engine::Widget* restart_ = nullptr;
    const engine::Widget* score_ = nullptr;
    const engine::Widget* shown_ = nullptr;  // the control in view, for the pause
    double shownAt_ = 0.0;
};

}  // namespace duels
