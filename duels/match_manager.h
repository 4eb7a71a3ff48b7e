#pragma once

#include <string_view>

#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace duels {

// The match progress, shared by both duels: a match left in one is resumed by the other.
inline constexpr std::string_view kScore1Key = "Score1";
inline constexpr std::string_view kScore2Key = "Score2";
inline constexpr std::string_view kLoadCountKey = "LoadCount";

// The points that win a match in either duel: both scenes set it alike, so that a match resumed in
// the other duel keeps its target.
inline constexpr int kMatchPoints = 7;

inline constexpr std::string_view kPlayerWonText = "You Won!";
inline constexpr std::string_view kOpponentWonText = "Opponent Won!";

// The match of a duel, kept in the prefs store rather than in memory: every point is stored and
// the scene reloaded, and the reloaded scene reads the scores and the points played to decide
// between the start screen and play at once. The target score ends the match without a reload.
//
// Both duels' managers derive from it; each says in its own PlayerScores who a point goes to.
class MatchManager : public engine::Component {
public:
    engine::Ref<engine::Text> scoreText1;
    engine::Ref<engine::Text> scoreText2;
    engine::Ref<engine::Text> winnerText;
    int maxScore = 0;                            // points that win the match
    engine::Ref<engine::GameObject> playCanvas;  // the start screen
    engine::Ref<engine::GameObject> gameCanvas;  // the in-match overlay with the two scores
    engine::Ref<engine::GameObject> endCanvas;   // the end screen with winnerText
    bool gameStarted = false;                    // play is under way; the fighters jump only then

    void OnStart() override;

    // The start screen's control: a new match, in this scene, without a reload.
    void StartGame();
    // The end screen's control: reloads the scene, which opens on the start screen.
    void Restart();
    void GameOver();

    int Score1() const { return score1; }
    int Score2() const { return score2; }

protected:
    // Whether a point may still be counted in this scene: once a point has asked for the reload,
    // later contacts of the same frame (another glove, a second collider) count no more.
    bool AcceptsPoint() const { return !reloading; }
    // What follows the raised score: store both scores, show them, end at maxScore, count the
    // point played and, unless the match has ended, reload the scene.
    void RecordPoint();

    int score1 = 0;
    int score2 = 0;

private:
    void Setup();
    void ManageCanvas(bool play, bool game, bool end);
    void ShowScores();

    int loadCount = 0;
    bool end = false;
    bool reloading = false;
};

}  // namespace duels
