#pragma once

#include <string>
#include <vector>

#include "duels/match_manager.h"
#include "engine/components/ui.h"
#include "engine/core/scene.h"

// The three screens of a duel, as a scene editor would lay them out: the start screen with the
// play control, the in-match overlay with the two scores, and the end screen with the winner and
// the restart. Reference pixels of a 1920 x 1080 canvas; everything stays within the middle 940
// pixels across, so that it fits a phone held upright, and the top-left corner is left to the
// pack's back button.
namespace duels::screens {

struct Texts {
    std::string title;
    std::vector<std::string> howToPlay;  // one short line each, at most three
    std::string player1;                 // who the left score belongs to
    std::string player2;
};

// Builds the screens and wires them into the manager: its canvases, score texts and winner text,
// the play control to StartGame and the restart control to Restart. Gives the in-match overlay,
// for controls of its own.
engine::GameObject& AddScreens(engine::Scene& scene, MatchManager& manager, const Texts& texts);

// A round control at the bottom right of the in-match overlay, for the phone's thumb, acting
// when it is pressed. Like every control of the screens, it keeps its press from the fighters.

engine::Button& AddThumbButton(engine::Scene& scene, engine::GameObject& overlay, std::string name,
                               std::string label, std::function<void()> onPress);

}  // namespace duels::screens
