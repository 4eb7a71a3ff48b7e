#include "duels/match_manager.h"

#include <limits>
#include <string>
#include <utility>

#include "common/number_text.h"
#include "duels/text_pulse.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"

namespace duels {

namespace {
// A point is felt in the hands, on pads that rumble.
constexpr float kPointRumble = 0.6f;
constexpr float kPointRumbleSeconds = 0.25f;

constexpr float kBurstSeconds = 2.0f;

}  // namespace

void MatchManager::OnStart() { Setup(); }

// No stored points played: the start screen. Otherwise the match goes on at once, or, decided,
// shows its end.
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
    twoPlayers = prefs().GetInt(kPlayersKey) == kTwoPlayers;
    ShowScores();
    if (loadCount > 0 && Decided()) {
        GameOver();
        end = true;
    }
    ShowLastPoint();
}

void MatchManager::StartGame() {
    prefs().DeleteKey(kScore1Key);
    prefs().DeleteKey(kScore2Key);
    prefs().DeleteKey(kLoadCountKey);
    prefs().DeleteKey(kPlayersKey);
    gameStarted = true;
    end = false;
    score1 = 0;
    score2 = 0;
    Setup();
    ManageCanvas(false, true, false);
}

void MatchManager::StartTwoPlayers() {
    StartGame();
    prefs().SetInt(kPlayersKey, kTwoPlayers);
    twoPlayers = true;
}

// The keys are gone by the time the reloaded scene's manager reads them, but for the number of
// players.
void MatchManager::Restart() {
    const bool two = twoPlayers;
    engine().LoadScene(std::string_view(scene().name()));
    StartGame();
    if (two) prefs().SetInt(kPlayersKey, kTwoPlayers);
}

void MatchManager::MarkPoint(engine::Vector2 where) {
    pointMarked_ = true;
    pointAt_ = where;
}

void MatchManager::AddPoint(int& score) {
    if (score < std::numeric_limits<int>::max()) score += 1;
}

void MatchManager::RecordPoint(int scorer) {
    engine().Rumble(kPointRumble, kPointRumbleSeconds);
    prefs().SetInt(kScore1Key, score1);
    prefs().SetInt(kScore2Key, score2);
    ShowScores();
    if (Decided()) {
        GameOver();
        end = true;
    }
    AddPoint(loadCount);
    prefs().SetInt(kLoadCountKey, loadCount);
    if (!end) {
        reloading = true;
        if (lastPoint) *lastPoint = {.scorer = scorer, .placed = pointMarked_, .at = pointAt_};
        engine().LoadScene(std::string_view(scene().name()));
    }
}

// The first to maxScore wins: once decided, no further point is counted.
void MatchManager::GameOver() {
    ManageCanvas(false, false, true);
    const bool firstWon = score1 > score2;
    if (twoPlayers) {
        winnerText->text = std::string(firstWon ? kPlayer1WonText : kPlayer2WonText);
    } else {
        winnerText->text = std::string(firstWon ? kPlayerWonText : kOpponentWonText);
    }
    if (finalScoreText) finalScoreText->text = common::ToText(score1) + " - " + common::ToText(score2);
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

// After a point's reload, the new score flashes and a burst shows where the point was won.
void MatchManager::ShowLastPoint() {
    if (!lastPoint) return;
    const LastPoint point = std::exchange(*lastPoint, {});
    if (loadCount <= 0 || end) return;
    const engine::Ref<engine::Text>& changed = point.scorer == 1 ? scoreText1 : scoreText2;
    if (point.scorer == 1 || point.scorer == 2) {
        if (TextPulse* pulse = changed->gameObject().GetComponent<TextPulse>()) pulse->Play();
    }
    if (point.placed && pointBurst) {
        engine::GameObject& burst =
            scene().Instantiate(*pointBurst, {point.at.x, point.at.y, 0.0f}, engine::Quaternion::Identity());
        scene().Destroy(burst, kBurstSeconds);
    }
}

}  // namespace duels
