#pragma once

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace archer {

class BowPlayer;

// The duel's interface: the canvas for the platform, the arrows left, the game-over screen a second
// after the player's death, the restart, and Escape to leave.
class UIController : public engine::Component {
public:
    engine::Ref<engine::Canvas> inGameCanvas_PC;
    engine::Ref<engine::Canvas> inGameCanvas_Mobile;
    engine::Ref<engine::Canvas> gameOverCanvas;
    engine::Ref<engine::Text> displayNumArrows_PC;
    engine::Ref<engine::Text> displayNumArrows_Mobile;
    bool playerDied = false;
    engine::Ref<BowPlayer> bow;

    void OnStart() override;
    void OnFrame() override;

    // The game-over canvas's button.
    void Restart();

private:
    void initializeTheRightCanvas();
    void DisplayNumOfArrows();
    void Exit();
    engine::Routine GameOver();
};

}  // namespace archer
