#pragma once

#include <string>
#include <vector>

#include "duels/match_manager.h"
#include "engine/components/ui.h"
#include "engine/core/scene.h"

// The three screens of a duel, as a scene editor would lay them out: the start screen with the
// play controls for one and for two players, the in-match overlay with the two scores, and the
// end screen with the winner, the final score and the restart. Reference pixels of a 1920 x 1080
// canvas; everything stays within the middle 940 pixels across, so that it fits a phone held
// upright, and the top-left corner is left to the pack's back button.
namespace duels::screens {

struct Texts {
    std::string title;
    std::vector<std::string> howToPlay;  // one short line each, at most three
    std::string twoPlayers;              // one line: how two players share the device
};

// The colour of the start screen's control for the number of players of the last match; the
// other control is drawn in a quieter one.
inline constexpr engine::Color kChosenControl{0.12f, 0.45f, 0.20f, 1.0f};

// Builds the screens and wires them into the manager: its canvases, score texts, winner and final
// score texts, the play controls to StartGame and StartTwoPlayers and the restart control to
// Restart. Gives the view of the number of players, whose thumb groups take a duel's own controls.
class PlayersView;
PlayersView& AddScreens(engine::Scene& scene, MatchManager& manager, const Texts& texts);

// A round control in a bottom corner of the in-match overlay, for a thumb, acting when it is
// pressed. Like every control of the screens, it keeps its press from the fighters.
engine::Button& AddThumbButton(engine::Scene& scene, engine::GameObject& parent, std::string name,
                               std::string label, bool leftCorner, std::function<void()> onPress);

// Shows the overlay as the number of players asks, whenever it changes: the score labels ("You"
// and "Computer", or "Player 1" and "Player 2"), the chosen start control, the thumb controls of
// one player or of two and, on a phone lying flat between two players, each score at its
// player's end of the screen.
class PlayersView : public engine::Component {
public:
    engine::Ref<MatchManager> manager;
    engine::Ref<engine::Button> onePlayerButton;
    engine::Ref<engine::Button> twoPlayersButton;
    engine::Ref<engine::GameObject> scorePlate;  // behind both scores, side by side
    engine::Ref<engine::GameObject> endPlates;   // behind each score at its player's end
    engine::Ref<engine::GameObject> dash;
    engine::Ref<engine::Text> playerLabel1;
    engine::Ref<engine::Text> playerLabel2;
    engine::Ref<engine::GameObject> onePlayerThumbs;  // shown in a match of one player on a phone
    engine::Ref<engine::GameObject> twoPlayerThumbs;  // of two players on a phone

    void OnLateFrame() override;

private:
    void Apply(bool twoPlayers, bool flat);
    void Place(bool flat);

    bool applied_ = false;
    bool twoPlayers_ = false;
    bool flat_ = false;
};

}  // namespace duels::screens
