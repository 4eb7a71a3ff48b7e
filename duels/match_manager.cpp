#include "duels/match_manager.h"

#include <string>

#include "common/number_text.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"

namespace duels {

void MatchManager::OnStart() { Setup(); }

// No stored points played: the start screen. Otherwise the match goes on at once.
void MatchManager::Setup() {
    loadCount = prefs().GetInt(kLoadCountKey);
    if (loadCount <= 0) {
        ManageCanvas(true, false, false);
    } else {
        ManageCanvas(false, true, false);
        gameStarted = true;
    }
    score1 = prefs().GetInt(kScore1Key);
    score2 = prefs().GetInt(kScore2Key);
    ShowScores();
}

void MatchManager::StartGame() {
    prefs().DeleteKey(kScore1Key);
    prefs().DeleteKey(kScore2Key);
    prefs().DeleteKey(kLoadCountKey);
    gameStarted = true;
    score1 = 0;
    score2 = 0;
    Setup();
    ManageCanvas(false, true, false);
}

// The keys are gone by the time the reloaded scene's manager reads them.
void MatchManager::Restart() {
    engine().LoadScene(std::string_view(scene().name()));
    StartGame();
}

void MatchManager::RecordPoint() {
    prefs().SetInt(kScore1Key, score1);
    prefs().SetInt(kScore2Key, score2);
    ShowScores();
    if (score1 >= maxScore || score2 >= maxScore) {
        GameOver();
        end = true;
    }
    loadCount += 1;
    prefs().SetInt(kLoadCountKey, loadCount);
    if (!end) {
        reloading = true;
        engine().LoadScene(std::string_view(scene().name()));
    }
}

void MatchManager::GameOver() {
    ManageCanvas(false, false, true);
    winnerText->text = std::string(score1 > score2 ? kPlayerWonText : kOpponentWonText);
}

void MatchManager::ManageCanvas(bool play, bool game, bool end) {
    playCanvas->SetActive(play);
    gameCanvas->SetActive(game);
    endCanvas->SetActive(end);
}

void MatchManager::ShowScores() {
    scoreText1->text = common::ToText(score1);
    scoreText2->text = common::ToText(score2);
}

}  // namespace duels
