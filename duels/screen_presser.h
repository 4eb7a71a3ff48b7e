#pragma once

#include "engine/play/bot.h"

namespace duels {

// What both duels' bots do on the start and end screens: like a player, look at the screen a
// moment, then press its control: Play on the start screen, "Play again" on the end screen.
class ScreenPresser {
public:
    // Whether a screen with a control shows; its control is pressed once the pause is over.
    bool Press(const engine::Scene& scene, engine::Input& input, double now);

private:
    const engine::Widget* shown_ = nullptr;  // the control in view, for the pause
    double shownAt_ = 0.0;
};

}  // namespace duels
