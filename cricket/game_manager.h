#pragma once

#include "ads/maxads.h"
#include "cricket/bowlerscript.h"
#include "cricket/player_script.h"
#include "engine/components/animator.h"
#include "engine/core/component.h"

namespace cricket {

// The match manager: the menu when the scene opens, the start of play, the game-over panel with
// the rate popup after the sixth delivery, and the restart.
class gameManager : public engine::Component {
public:
    static constexpr int kRestartBuildIndex = 1;

    engine::Ref<engine::Animator> Anim;  // "playGame" is set when play begins
    engine::Ref<ads::maxads> ADS;
    engine::Ref<engine::GameObject> gameMenu;
    engine::Ref<engine::GameObject> gameOver;
    engine::Ref<playerScript> Player;
    engine::Ref<bowlerscript> Bowler;

    void OnStart() override;

    void PlayGame();
    void GameOver();
    void restartGame();

private:
    void PopupClosedMethod();
};

}  // namespace cricket
