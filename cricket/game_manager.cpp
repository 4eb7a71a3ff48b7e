/*
 * Switches the two panels together with both isGameStarted flags, so that batting and bowling
 * start and stop as one. The bowler calls GameOver after its last wait, and restartGame resets
 * nothing here: it loads the scene afresh.
 */
#include "cricket/game_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "platform/rate_popup.h"

namespace cricket {

void gameManager::OnStart() {
    gameMenu->SetActive(true);
    gameOver->SetActive(false);
    Player->isGameStarted = false;
    Bowler->isGameStarted = false;
}

void gameManager::PlayGame() {
    Anim->SetBool("playGame", true);
    gameMenu->SetActive(false);
    gameOver->SetActive(false);
    Player->isGameStarted = true;
    Bowler->isGameStarted = true;
    ADS->hideMRECad();
}

// The popup decides for itself whether it shows; the panel shows either way.
void gameManager::GameOver() {
    if (auto* popup = scene().FindObjectOfType<platform::RatePopup>()) {
        engine::Ref<gameManager> self(*this);
        popup->ShowRatingPopup([self] {
            if (self) self->PopupClosedMethod();
        });
    }
    gameMenu->SetActive(false);
    gameOver->SetActive(true);
    Player->isGameStarted = false;
    Bowler->isGameStarted = false;
}

// Index 1, counted from zero in {"launcher", "cricket"}, is this scene; the new bowler starts with
// a count of 0.
void gameManager::restartGame() { engine().LoadScene(kRestartBuildIndex); }

void gameManager::PopupClosedMethod() { log().Info("Popup Closed -> Resume Game"); }

}  // namespace cricket
