/*
 * Runs the duel's interface from the engine's callbacks: the start picks the canvases, then each
 * frame checks for a death, rewrites the arrow count and looks for Escape. A death reaches it
 * through the flag playerDied, which starts a delayed routine that shows the game-over canvas.
 */
#include "archer/ui_controller.h"

#include "archer/bow_player.h"
#include "common/number_text.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace archer {

namespace {
constexpr float kGameOverDelay = 1.0f;

void Show(const engine::Ref<engine::Canvas>& canvas, bool shown) { canvas->gameObject().SetActive(shown); }
}  // namespace

void UIController::OnStart() {
    // Found before the first frame, since DisplayNumOfArrows reads through it without a check.
    bow = scene().FindObjectOfType<BowPlayer>();
    initializeTheRightCanvas();
}

void UIController::initializeTheRightCanvas() {
    const bool mobile = input().MobilePlatform();
    Show(inGameCanvas_PC, !mobile);
    Show(inGameCanvas_Mobile, mobile);
    Show(gameOverCanvas, false);
}

void UIController::OnFrame() {
    if (playerDied) StartRoutine(GameOver());
    DisplayNumOfArrows();
    Exit();
}

void UIController::DisplayNumOfArrows() {
    engine::Text& shown = input().MobilePlatform() ? *displayNumArrows_Mobile : *displayNumArrows_PC;
    shown.text = "Arrows: " + common::ToText(bow->numberOfArrows);
}

void UIController::Exit() {
    if (input().KeyHeld(engine::Key::Escape)) engine().Quit();
}

// Clearing the flag at once makes the routine start only once per death.
engine::Routine UIController::GameOver() {
    playerDied = false;
    co_await engine::WaitSeconds(kGameOverDelay);
    Show(gameOverCanvas, true);
}

void UIController::Restart() {
    log().Info("Restarts");
    // Loading by the active scene's own index restarts whichever level is being played: 1 for
    // "archer", 2 for "archer2".
    engine().LoadScene(engine().activeScene()->buildIndex());
}

}  // namespace archer
