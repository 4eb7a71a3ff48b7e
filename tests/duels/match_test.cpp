/*
 * Plays the match rules of both duels in a small scene that holds a manager and its screens.
 * MatchWorld builds that scene, steps its frames and turns "a point for player 1 or 2" into the
 * index the duel's manager expects. The tests then read the visible screen, the texts, the count
 * of reloads and the prefs. Score1, Score2 and LoadCount in the prefs carry a match across a
 * reload, so the order of calls matters: open, write the store, then run the first frame, in which
 * the manager reads it. After a point, one frame brings the reload and the next lets the new
 * manager read the store.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "duels_fixtures.h"

namespace duels_test {
namespace {

using duels::boxing::BoxingManager;
using duels::gangster::GManager;

enum class Duel { Boxing, Gangster };

// These names also end the generated test names, so they must stay distinct and hold nothing but
// letters, digits or underscores.
std::string NameOf(Duel duel) { return duel == Duel::Boxing ? "Boxing" : "Gangster"; }
// GoogleTest finds this by argument-dependent lookup, so a failing parameter prints as a name and
// not as raw bytes.
void PrintTo(Duel duel, std::ostream* out) { *out << NameOf(duel); }

// A scene with only a duel's manager and its screens; it reloads itself like the duels do.
class MatchWorld {
public:
    // The builder runs again at each reload, long after this constructor has returned, so it
    // captures both values by copy. A rebuilt manager thus gets the same target score as the
    // first.
    explicit MatchWorld(Duel duel, int maxScore = 5)
        : duel_(duel), world_([duel, maxScore](Scene& scene) {
              if (duel == Duel::Boxing) {
                  AddManager<BoxingManager>(scene, maxScore);
              } else {
                  AddManager<GManager>(scene, maxScore);
              }
          }) {}

    // Builds the scene; the manager reads the store in the first frame.
    void Open() {
        world_.Start();
        // Set after Start(), so the first build is not counted and loads() tells the reloads
        // alone. The observer holds `this`, so the world must stay where it is in memory once
        // opened.
        world_.engine->SetSceneLoadedObserver([this](Scene&) { ++loads_; });
    }
    void Frames(int count = 1) { world_.Frames(count); }

    // Looked up anew at each call, because a reload replaces the manager; don't keep the reference
    // across a frame that may reload. The scene must be open, as the result is dereferenced
    // unchecked.
    duels::MatchManager& manager() { return *world_.scene().FindObjectOfType<duels::MatchManager>(); }
    // What the fighter's contact handler passes: the puncher's index in boxing, the fallen
    // gunman's in the gangster duel.
    void PlayerScores(int index) {
        // The same duel_ value chose which manager the builder added, so the static_cast names the
        // real type.
        if (duel_ == Duel::Boxing) {
            static_cast<BoxingManager&>(manager()).PlayerScores(index);
        } else {
            static_cast<GManager&>(manager()).PlayerScores(index);
        }
    }
    // The index a contact passes to give the point to player 1 or 2.
    int IndexScoring(int player) const { return duel_ == Duel::Boxing ? player : 3 - player; }

    // The store belongs to the engine and not to the scene, so its values outlast a reload.
    engine::Prefs& prefs() { return world_.engine->prefs(); }
    Scene& scene() { return world_.scene(); }
    int loads() const { return loads_; }

    // Joins the names of all visible screens with "+", so two screens left on together read as
    // "playCanvas+gameCanvas" and fail a comparison with either one.
    std::string ShownScreen() {
        std::string shown;
        for (const char* screen : {"playCanvas", "gameCanvas", "endCanvas"})
            if (Shown(scene(), screen)) shown += shown.empty() ? screen : std::string("+") + screen;
        return shown.empty() ? "none" : shown;
    }
    std::string Scores() {
        return TextOf(scene(), "gameCanvas/scoreText1") + "-" + TextOf(scene(), "gameCanvas/scoreText2");
    }
    std::string Winner() { return TextOf(scene(), "endCanvas/winnerText"); }
    void Store(int score1, int score2, int loadCount) {
        // The manager reads these keys in a scene's first frame, so call this between Open() and
        // the first Frames(). Written later, they wait for the next reload.
        prefs().SetInt("Score1", score1);
        prefs().SetInt("Score2", score2);
        prefs().SetInt("LoadCount", loadCount);
    }

private:
    Duel duel_;
    TestWorld world_;
    int loads_ = 0;
};

class EachDuel : public ::testing::TestWithParam<Duel> {};

TEST_P(EachDuel, TheFirstLaunchShowsTheStartScreenWithBothScoresAtZero) {
    MatchWorld match(GetParam());
    match.Open();
    match.Frames(3);
    EXPECT_EQ(match.ShownScreen(), "playCanvas");
    EXPECT_EQ(match.Scores(), "0-0");
    EXPECT_FALSE(match.manager().gameStarted);
    EXPECT_TRUE(match.prefs().Values().empty()) << "opening the duel stores nothing";
}

TEST_P(EachDuel, TheStoredPointsPlayedDecideBetweenTheStartScreenAndPlayAtOnce) {
    struct Case {
        std::optional<int> loadCount;
        const char* screen;
        bool started;
    };
    // A count above zero means a match is under way. Missing, 0 and -2 all lead to the start
    // screen, while 1 is already enough to resume.
    for (const Case& c : std::vector<Case>{{std::nullopt, "playCanvas", false},
                                           {0, "playCanvas", false},
                                           {-2, "playCanvas", false},
                                           {1, "gameCanvas", true},
                                           {6, "gameCanvas", true}}) {
        SCOPED_TRACE(c.loadCount ? std::to_string(*c.loadCount) : "missing");
        // A new world for each case keeps one case's store out of the next.
        MatchWorld match(GetParam());
        match.Open();
        match.prefs().SetInt("Score1", 3);
        match.prefs().SetInt("Score2", 4);
        if (c.loadCount) match.prefs().SetInt("LoadCount", *c.loadCount);
        match.Frames(1);
        EXPECT_EQ(match.ShownScreen(), c.screen);
        EXPECT_EQ(match.manager().gameStarted, c.started);
        EXPECT_EQ(match.Scores(), "3-4") << "the stored scores show either way";
    }
}

TEST_P(EachDuel, StartGameClearsTheStoredMatchAndPlaysInThisScene) {
    MatchWorld match(GetParam());
    match.Open();
    // A count of 0 keeps the start screen up although scores are stored, which leaves StartGame
    // something to clear.
    match.Store(3, 2, 0);
    match.Frames(1);
    match.manager().StartGame();
    match.Frames(2);
    EXPECT_EQ(match.ShownScreen(), "gameCanvas");
    EXPECT_TRUE(match.manager().gameStarted);
    EXPECT_EQ(match.Scores(), "0-0");
    for (const char* key : {"Score1", "Score2", "LoadCount"}) EXPECT_FALSE(match.prefs().HasKey(key)) << key;
    EXPECT_EQ(match.loads(), 0) << "the start of play reloads nothing";
}

TEST_P(EachDuel, APointIsStoredAndReloadsTheSceneWhichResumesPlayAtOnce) {
    MatchWorld match(GetParam());
    match.Open();
    match.Frames(1);
    match.manager().StartGame();
    match.Frames(1);
    // Player 2's point is index 2 in boxing and 3 - 2 = 1 in the gangster duel.
    match.PlayerScores(match.IndexScoring(2));
    EXPECT_EQ(match.Scores(), "0-1") << "shown at once";
    EXPECT_EQ(match.loads(), 0) << "the reload waits for the end of the frame";
    match.Frames(1);
    EXPECT_EQ(match.loads(), 1);
    // The default of -1 tells a stored 0 from a missing key, so this also proves that the loser's
    // score is written.
    EXPECT_EQ(match.prefs().GetInt("Score1", -1), 0);
    EXPECT_EQ(match.prefs().GetInt("Score2"), 1);
    EXPECT_EQ(match.prefs().GetInt("LoadCount"), 1);
    // The frame before ended with the reload; in this one the new manager reads the store and goes
    // on with play.
    match.Frames(1);
    EXPECT_EQ(match.ShownScreen(), "gameCanvas");
    EXPECT_TRUE(match.manager().gameStarted);
    EXPECT_EQ(match.Scores(), "0-1");
}

TEST_P(EachDuel, WithinOneFrameOnlyTheFirstPointCounts) {
    MatchWorld match(GetParam());
    match.Open();
    match.Frames(1);
    match.manager().StartGame();
    // No frame runs between these three calls, so they stand for several contacts in one physics
    // step. The first takes the point, and the other two change neither score nor count.
    match.PlayerScores(match.IndexScoring(1));
    match.PlayerScores(match.IndexScoring(1));
    match.PlayerScores(match.IndexScoring(2));
    match.Frames(1);
    EXPECT_EQ(match.loads(), 1);
    EXPECT_EQ(match.prefs().GetInt("Score1"), 1);
    EXPECT_EQ(match.prefs().GetInt("Score2"), 0);
    EXPECT_EQ(match.prefs().GetInt("LoadCount"), 1);
}

// The target score ends the match on the end screen, without a reload; the message names the
// leader, and a level score is the opponent's win. A match with no points yet starts from the play
// control (stored, a 0-0 match at a target of 0 or less would already be decided).
TEST_P(EachDuel, TheTargetScoreShowsTheWinner) {
    struct Case {
        int maxScore;
        int before1, before2;
        int scorer;  // 1, 2, or 0 for an index that scores nobody
        const char* scores;
        const char* winner;
    };
    // With a target of 3, 2-0 and a point to player 1 gives 3-0 and ends the match. With a target
    // of -1, even 0-0 has reached it, so a contact that scores nobody ends the match, and the
    // level score goes to the opponent.
    for (const Case& c : std::vector<Case>{{3, 2, 0, 1, "3-0", "You Won!"},
                                           {3, 2, 2, 1, "3-2", "You Won!"},
                                           {3, 1, 2, 2, "1-3", "Opponent Won!"},
                                           {0, 0, 0, 1, "1-0", "You Won!"},
                                           {0, 0, 0, 2, "0-1", "Opponent Won!"},
                                           {-1, 0, 0, 0, "0-0", "Opponent Won!"}}) {
        SCOPED_TRACE(std::to_string(c.maxScore) + ": " + c.scores);
        MatchWorld match(GetParam(), c.maxScore);
        match.Open();
        const int played = c.before1 + c.before2;
        // From 2-0 the stored count is 3, and the last point makes it 4, which is the played + 2
        // expected below. Without earlier points StartGame clears the store, and the count ends at
        // 1.
        if (played > 0) match.Store(c.before1, c.before2, played + 1);
        match.Frames(1);
        if (played == 0) match.manager().StartGame();
        // Index 9 belongs to no fighter in either duel; 3 - 9 would not help here, so it is passed
        // as it is.
        match.PlayerScores(c.scorer == 0 ? 9 : match.IndexScoring(c.scorer));
        match.Frames(2);
        EXPECT_EQ(match.loads(), 0);
        EXPECT_EQ(match.ShownScreen(), "endCanvas");
        EXPECT_EQ(match.Winner(), c.winner);
        EXPECT_EQ(match.Scores(), c.scores);
        EXPECT_EQ(match.prefs().GetInt("LoadCount"), played == 0 ? 1 : played + 2)
            << "the last point counts too";
    }
}

// The fighters play on behind the end screen, but the match was decided by the first to the
// target: later contacts change neither the scores, the store nor the winner.
TEST_P(EachDuel, TheFirstToTheTargetStaysTheWinner) {
    MatchWorld match(GetParam(), 1);
    match.Open();
    match.Frames(1);
    match.manager().StartGame();
    match.PlayerScores(match.IndexScoring(1));
    match.Frames(1);
    EXPECT_EQ(match.Winner(), "You Won!");
    // Each late contact has a frame of its own, so the rule of one point per frame cannot be what
    // holds it back.
    for (int later = 0; later < 3; ++later) {
        match.PlayerScores(match.IndexScoring(2));
        match.Frames(1);
    }
    EXPECT_EQ(match.loads(), 0);
    EXPECT_EQ(match.Winner(), "You Won!");
    EXPECT_EQ(match.Scores(), "1-0");
    EXPECT_EQ(match.prefs().GetInt("Score2"), 0);
    EXPECT_EQ(match.prefs().GetInt("LoadCount"), 1);
    EXPECT_EQ(match.ShownScreen(), "endCanvas");
    EXPECT_TRUE(match.manager().gameStarted) << "the fighters play on behind the end screen";
}

// A decided match stays decided when it is opened again, in either duel: its end screen, with the
// final score and Play again. A stored score at or over the target decides it.
TEST_P(EachDuel, AFinishedMatchOpensOnItsEndScreen) {
    struct Case {
        int score1, score2;
        const char* screen;
        const char* winner;
    };
    // The target is 7: 7-2 and 3-7 reach it and 9-0 lies over it, while 6-6 is undecided and
    // resumes play with an empty winner text.
    for (const Case& c : std::vector<Case>{{7, 2, "endCanvas", "You Won!"},
                                           {3, 7, "endCanvas", "Opponent Won!"},
                                           {9, 0, "endCanvas", "You Won!"},
                                           {6, 6, "gameCanvas", ""}}) {
        SCOPED_TRACE(std::to_string(c.score1) + "-" + std::to_string(c.score2));
        MatchWorld match(GetParam(), 7);
        match.Open();
        match.Store(c.score1, c.score2, c.score1 + c.score2);
        match.Frames(1);
        EXPECT_EQ(match.ShownScreen(), c.screen);
        EXPECT_EQ(match.Winner(), c.winner);
        if (std::string(c.screen) == "endCanvas") {
            EXPECT_EQ(TextOf(match.scene(), "endCanvas/finalScoreText"),
                      std::to_string(c.score1) + " - " + std::to_string(c.score2));
        }
    }
}

TEST_P(EachDuel, RestartReloadsOntoTheStartScreenNotIntoPlay) {
    MatchWorld match(GetParam(), 1);
    match.Open();
    // A count of 4 opens straight into play without StartGame, and with a target of 1 the next
    // point ends the match.
    match.Store(0, 0, 4);
    match.Frames(1);
    match.PlayerScores(match.IndexScoring(2));
    match.Frames(1);
    ASSERT_EQ(match.ShownScreen(), "endCanvas");
    match.manager().Restart();
    // This frame carries out the reload that Restart asked for; the start screen is checked one
    // frame later, after the new manager has read the cleared store.
    match.Frames(1);
    EXPECT_EQ(match.loads(), 1);
    match.Frames(1);
    EXPECT_EQ(match.ShownScreen(), "playCanvas");
    EXPECT_EQ(match.Scores(), "0-0");
    EXPECT_FALSE(match.manager().gameStarted);
    for (const char* key : {"Score1", "Score2", "LoadCount"}) EXPECT_FALSE(match.prefs().HasKey(key)) << key;
}

// The generator names the tests by duel, as in
// Duels/EachDuel.RestartReloadsOntoTheStartScreenNotIntoPlay/Boxing.
INSTANTIATE_TEST_SUITE_P(Duels, EachDuel, ::testing::Values(Duel::Boxing, Duel::Gangster),
                         [](const ::testing::TestParamInfo<Duel>& info) { return NameOf(info.param); });

// The one difference between the duels: the boxer passes its own index and scores, the gunman
// passes its own and the other gunman scores.
TEST(PlayerScores, GoesToThePuncherInBoxingAndAgainstTheFallenGunman) {
    struct Case {
        Duel duel;
        int index;
        const char* scores;
    };
    // An index other than 1 or 2 leaves the score at 0-0, yet the contact still counts as a point
    // played and reloads the scene.
    for (const Case& c : std::vector<Case>{{Duel::Boxing, 1, "1-0"},
                                           {Duel::Boxing, 2, "0-1"},
                                           {Duel::Boxing, 3, "0-0"},
                                           {Duel::Boxing, 0, "0-0"},
                                           {Duel::Gangster, 1, "0-1"},
                                           {Duel::Gangster, 2, "1-0"},
                                           {Duel::Gangster, -1, "0-0"}}) {
        SCOPED_TRACE(NameOf(c.duel) + " " + std::to_string(c.index));
        MatchWorld match(c.duel);
        match.Open();
        match.Frames(1);
        match.manager().StartGame();
        match.PlayerScores(c.index);
        match.Frames(2);
        EXPECT_EQ(match.Scores(), c.scores);
        EXPECT_EQ(match.prefs().GetInt("LoadCount"), 1) << "a point played either way";
        EXPECT_EQ(match.loads(), 1);
    }
}

}  // namespace
}  // namespace duels_test
