#pragma once

#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace quiz {

class Game;

// The quiz's screens: the main menu, the level menu, the quiz screen and, over it, the
// right-answer screen and the finished screen. Showing a screen activates its canvas's object.
class UI : public engine::Component {
public:
    engine::Ref<Game> game;
    engine::Ref<engine::Canvas> rightCanvas;
    engine::Ref<engine::Canvas> levelCanvas;
    engine::Ref<engine::Canvas> gameCanvas;
    engine::Ref<engine::Canvas> menuCanvas;
    // Shown over the quiz screen when there is no level left to play.
    engine::Ref<engine::Canvas> finishedCanvas;

    void LevelMenu();
    // Opens the stored level on the quiz screen.
    void Play();
    void BackToLevelMenu();
    void BackToMenu();
    void Exit();

    // Called by the game.
    void RightAnswer();
    void NextLevel();
    void LoadLevel();
    void ShowFinished();
    void HideFinished();

    // From the finished screen back to the main menu.
    void FinishedToMenu();
};

}  // namespace quiz
