#pragma once

#include <string_view>

#include "duels/last_point.h"
#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace duels {

// The match progress, shared by both duels: a match left in one is resumed by the other.
inline constexpr std::string_view kScore1Key = "Score1";
inline constexpr std::string_view kScore2Key = "Score2";
inline constexpr std::string_view kLoadCountKey = "LoadCount";
// How many people play the match: 2 for two players on one device; missing (or anything else) for
// one player against the computer.
inline constexpr std::string_view kPlayersKey = "Players";
inline constexpr int kTwoPlayers = 2;

// The points that win a match in either duel: both scenes set it alike, so that a match resumed in
// the other duel keeps its target.
inline constexpr int kMatchPoints = 7;

inline constexpr std::string_view kPlayerWonText = "You Won!";
inline constexpr std::string_view kOpponentWonText = "Opponent Won!";
inline constexpr std::string_view kPlayer1WonText = "Player 1 Won!";
inline constexpr std::string_view kPlayer2WonText = "Player 2 Won!";

// The match of a duel, kept in the prefs store rather than in memory: every point is stored and
// the scene reloaded, and the reloaded scene reads the scores and the points played to decide
// between the start screen and play at once. The target score ends the match without a reload;
// a match so decided stays decided, and opens on its end screen, until a new one starts.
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
    engine::Ref<engine::Text> finalScoreText;    // the end screen's score
    engine::Ref<engine::GameObject> pointBurst;  // a template shown where the last point was won
    bool twoPlayers = false;                     // neither fighter is held by the computer
    LastPoint* lastPoint = nullptr;              // kept by the duel's registration across reloads

    void OnStart() override;

    // The start screen's controls: a new match, in this scene, without a reload, for one player
    // against the computer or for two players on one device.
    void StartGame();
    void StartTwoPlayers();
    // The end screen's control: reloads the scene, which opens on the start screen; the number of
    // players stays.
    void Restart();
    void GameOver();
    // Where the point about to be scored was won: the reloaded scene shows it there.
    void MarkPoint(engine::Vector2 where);

    int Score1() const { return score1; }
    int Score2() const { return score2; }

protected:
    // Whether a point may still be counted in this scene: not once the match is decided, nor once
    // a point has asked for the reload (later contacts of the same frame count no more).
    bool AcceptsPoint() const { return !reloading && !end; }
    // One more point to a score, which stops at the largest int.
    static void AddPoint(int& score);
    // What follows the raised score of player `scorer` (1, 2, or 0 for none): store both scores,
    // show them, end at maxScore, count the point played and, unless the match has ended, reload
    // the scene.
    void RecordPoint(int scorer);

    int score1 = 0;
    int score2 = 0;

private:
    void Setup();
    void ManageCanvas(bool play, bool game, bool end);
    void ShowScores();
    bool Decided() const { return score1 >= maxScore || score2 >= maxScore; }
    void ShowLastPoint();

    int loadCount = 0;
    bool end = false;
    bool reloading = false;
    bool pointMarked_ = false;
    engine::Vector2 pointAt_;
};

}  // namespace duels
