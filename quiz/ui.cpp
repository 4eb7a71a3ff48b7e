/*
 * Moves between the quiz's screens by switching their canvases' objects on and off; no current
 * screen is stored, so each method touches just the canvases of its own transition.
 */
#include "quiz/ui.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "quiz/game.h"

namespace quiz {

namespace {

void Show(const engine::Ref<engine::Canvas>& canvas) { canvas->gameObject().SetActive(true); }
void Hide(const engine::Ref<engine::Canvas>& canvas) { canvas->gameObject().SetActive(false); }

}  // namespace

void UI::LevelMenu() {
    Show(levelCanvas);
    Hide(menuCanvas);
}

void UI::Play() {
    Hide(menuCanvas);
    Show(gameCanvas);
    // Level 0 is loaded when none is stored.
    game->LoadLevel(prefs().GetInt(kLevelKey, 0));
}

void UI::BackToLevelMenu() {
    Show(levelCanvas);
    Hide(gameCanvas);
}

void UI::BackToMenu() {
    Hide(levelCanvas);
    Show(menuCanvas);
}

void UI::Exit() { engine().Quit(); }

void UI::RightAnswer() { Show(rightCanvas); }

void UI::NextLevel() { Hide(rightCanvas); }

void UI::LoadLevel() {
    Hide(levelCanvas);
    Show(gameCanvas);
}

void UI::ShowFinished() { Show(finishedCanvas); }

void UI::HideFinished() { Hide(finishedCanvas); }

void UI::FinishedToMenu() {
    // Hiding the finished canvas alone would leave the quiz screen active along with the menu.
    Hide(finishedCanvas);
    Hide(gameCanvas);
    Show(menuCanvas);
}

}  // namespace quiz
