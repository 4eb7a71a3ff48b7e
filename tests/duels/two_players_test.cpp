/*
 * Drives the two duels through a real engine, headless, and checks the match of two players: who a
 * press moves, what the stored match keeps, what the end screen says and how the texts turn. A
 * Device owns the engine, loads a duel, feeds input and steps frames. Input is queued first and
 * takes effect in the next frame run, so the press tests queue, run one frame and read the
 * fighters with Seen. Points are scored through the duel's own manager, and the scores, load count
 * and mode live in the prefs store, which carries them across scene loads.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/pack.h"
#include "duels/boxing/player.h"
#include "duels/gangster/g_player.h"
#include "duels/match_manager.h"
#include "duels_fixtures.h"
#include "engine/components/audio_source.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "tests/headless_run.h"

namespace duels_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 40;  // the fighters land on their feet

// The pack with both duels, at 60 frames a second, on a desktop or on a phone lying flat.
class Device {
public:
    // The pack is registered before the engine is built on the registry, and the prefs file is
    // opened before a scene loads, so the first match already reads the stored values. With an
    // empty path no file is opened. The load observer captures this, so a Device has to stay where
    // it was built.
    explicit Device(bool phone, const std::filesystem::path& prefsFile = {}) {
        app::RegisterPack(registry_);
        engine_ = std::make_unique<engine::Engine>(registry_);
        if (!prefsFile.empty()) engine_->prefs().Open(prefsFile);
        engine_->SetInterfaceHandler(&interface_);
        engine_->SetSceneLoadedObserver([this](Scene&) { ++loads; });
        engine_->input().SetScreenSize(phone ? 2400 : 1280, phone ? 1080 : 720);
        engine_->input().SetMobilePlatform(phone);
    }
    // A failed ASSERT_TRUE returns from this function only, so the calling test goes on after it.
    // The one frame lets the new scene run before anyone looks at it.
    void Open(const std::string& duel) {
        ASSERT_TRUE(engine_->LoadSceneNow(duel));
        Frames(1);
    }
    // A new match of two players, its fighters standing.
    void StartTwoPlayers(const std::string& duel) {
        Open(duel);
        manager().StartTwoPlayers();
        Frames(kSettleFrames);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame(kFrame);
    }
    engine::Input& input() { return engine_->input(); }
    Scene& scene() { return *engine_->activeScene(); }
    engine::Prefs& prefs() { return engine_->prefs(); }
    // Looked up afresh on each call, because a point's reload or Open replaces the scene and its
    // objects. Don't hold the reference across either. The active scene must contain a
    // MatchManager, as the result is dereferenced unchecked.
    duels::MatchManager& manager() { return *scene().FindObjectOfType<duels::MatchManager>(); }
    // A point's scoring contact for player 1 or 2, and its reload.
    void PointTo(int player) {
        // The manager found in the scene tells which duel is open, so callers needn't name it.
        if (auto* boxing = scene().FindObjectOfType<duels::boxing::BoxingManager>()) {
            boxing->PlayerScores(player);
        } else {
            // This duel's call takes the other player's number: 3 - 1 = 2 gives player 1 the
            // point, and 3 - 2 = 1 gives it to player 2.
            scene().FindObjectOfType<duels::gangster::GManager>()->PlayerScores(3 - player);
        }
        // Frames for the reload that follows a point, so that the caller sees the scene after it.
        Frames(2);
    }
    // Screen points: the middle of each half, clear of every control.
    Vector2 HalfOf(int player) {
        // On the 1280x720 desktop the points are (320, 360) and (960, 360); on the 2400x1080 phone
        // (600, 540) and (1800, 540). Any number but 1 gives the right half.
        const float width = static_cast<float>(input().ScreenWidth());
        return {player == 1 ? width / 4.0f : width * 3.0f / 4.0f,
                static_cast<float>(input().ScreenHeight()) / 2.0f};
    }
    Vector2 MiddleOf(const std::string& control) {
        // The rectangle is read from the live widget, so the point follows the layout for the
        // current screen size. The scene must be open already.
        const engine::ScreenRect r = Find<engine::Widget>(scene(), control)->Rect();
        return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    }

    // Counts every scene load, the one made by Open as well as a point's reload.
    int loads = 0;

private:
    // Declared before the engine built from it, so it is destroyed after that engine.
    engine::SceneRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
    engine::InterfaceEvents interface_;
};

// What each fighter did in the frame of a press.
struct Moves {
    // Index 0 is player 1's fighter and index 1 player 2's, here and in shots.
    bool jumped[2] = {false, false};
    int shots[2] = {0, 0};
};

// The jump is a state, read as "not on the ground", while the shots are a difference from
// `before`. Passing {} therefore gives the total so far, which serves as the baseline for a second
// call after the press. In boxing the shots stay 0.
Moves Seen(Device& device, const std::string& duel, const Moves& before) {
    Moves seen;
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        if (duel == "boxing") {
            seen.jumped[i] = !Find<duels::boxing::Player>(device.scene(), "boxer" + n)->grounded;
        } else {
            seen.jumped[i] = !Find<duels::gangster::GPlayer>(device.scene(), "gunman" + n)->grounded;
            // A shot is recognised by its sound: with a play count of 2 in `before` and 3 now, the
            // gun fired once.
            seen.shots[i] =
                Find<engine::AudioSource>(device.scene(), "gunman" + n + "/arm/gun/shootSound")->PlayCount() -
                before.shots[i];
        }
    }
    return seen;
}

enum class Way { Key, Click, Finger };

// One row of the table: a press, and the jumps and shots expected of both fighters in that frame.
// In the pointer rows `key` is a filler that is never sent.
struct Control {
    const char* duel;
    const char* what;
    Way way;
    engine::Key key;      // for Way::Key
    int half;             // for a click or a finger: 1 left, 2 right; 0: on `control`
    const char* control;  // a Fire control, pressed with the pointer
    bool phone;
    bool jumps1, jumps2;
    int shots1, shots2;
};

// Each key and each half of the screen, in each duel, moves its own player's fighter only.
TEST(TwoPlayers, EachKeyAndEachHalfOfTheScreenMovesItsOwnFighterOnly) {
    using engine::Key;
    // Rows that expect a move also expect nothing of the other fighter, and the Space rows expect
    // nothing of either. The Fire rows expect a shot without a jump, although the control lies
    // within a half that makes a fighter jump.
    const Control controls[] = {
        {"boxing", "key A", Way::Key, Key::A, 0, nullptr, false, true, false, 0, 0},
        {"boxing", "key L", Way::Key, Key::L, 0, nullptr, false, false, true, 0, 0},
        {"boxing", "Space, the one player's key", Way::Key, Key::Space, 0, nullptr, false, false, false, 0,
         0},
        {"boxing", "a click on the left half", Way::Click, Key::A, 1, nullptr, false, true, false, 0, 0},
        {"boxing", "a click on the right half", Way::Click, Key::A, 2, nullptr, false, false, true, 0, 0},
        {"boxing", "a finger on the left half", Way::Finger, Key::A, 1, nullptr, true, true, false, 0, 0},
        {"boxing", "a finger on the right half", Way::Finger, Key::A, 2, nullptr, true, false, true, 0, 0},
        {"gangster", "key A", Way::Key, Key::A, 0, nullptr, false, true, false, 0, 0},
        {"gangster", "key S", Way::Key, Key::S, 0, nullptr, false, false, false, 1, 0},
        {"gangster", "key L", Way::Key, Key::L, 0, nullptr, false, false, true, 0, 0},
        {"gangster", "key K", Way::Key, Key::K, 0, nullptr, false, false, false, 0, 1},
        {"gangster", "Space, the one player's key", Way::Key, Key::Space, 0, nullptr, false, false, false, 0,
         0},
        {"gangster", "a click on the left half", Way::Click, Key::A, 1, nullptr, false, true, false, 0, 0},
        {"gangster", "a click on the right half", Way::Click, Key::A, 2, nullptr, false, false, true, 0, 0},
        {"gangster", "a finger on the left half", Way::Finger, Key::A, 1, nullptr, true, true, false, 0, 0},
        {"gangster", "a finger on the right half", Way::Finger, Key::A, 2, nullptr, true, false, true, 0, 0},
        {"gangster", "player 1's Fire control", Way::Click, Key::A, 0, "gameCanvas/twoPlayers/fireButton1",
         true, false, false, 1, 0},
        {"gangster", "player 2's Fire control", Way::Click, Key::A, 0, "gameCanvas/twoPlayers/fireButton2",
         true, false, false, 0, 1},
        {"gangster", "a second finger on player 2's Fire control", Way::Finger, Key::A, 0,
         "gameCanvas/twoPlayers/fireButton2", true, false, false, 0, 1},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(std::string(c.duel) + ", " + c.what);
        // A fresh engine for each row, so no jump, shot or held key carries over from the row
        // before.
        Device device(c.phone);
        device.StartTwoPlayers(c.duel);
        const Moves before = Seen(device, c.duel, {});
        // A fighter still falling would read as jumped, so without this check a press that did
        // nothing could pass.
        ASSERT_FALSE(before.jumped[0] || before.jumped[1]) << "both stand";
        // A named control takes precedence over the half. Key rows compute a point too, but don't
        // use it.
        const Vector2 at = c.control ? device.MiddleOf(c.control) : device.HalfOf(c.half);
        engine::Input& input = device.input();
        if (c.way == Way::Key) {
            input.QueueKey(c.key, true);
        } else if (c.way == Way::Click) {
            input.QueuePointerDown(at);
        } else {
            input.QueueTouches({{0, at, engine::TouchPhase::Began}});
        }
        // A single frame: the press must act in the very frame that receives it.
        device.Frames(1);
        const Moves seen = Seen(device, c.duel, before);
        EXPECT_EQ(seen.jumped[0], c.jumps1);
        EXPECT_EQ(seen.jumped[1], c.jumps2);
        EXPECT_EQ(seen.shots[0], c.shots1);
        EXPECT_EQ(seen.shots[1], c.shots2);
    }
}

// Two players press at once: each finger counts for its own half, and a finger on a Fire control
// fires without jumping its gunman.
TEST(TwoPlayers, TwoFingersInOneFrameEachMoveTheirOwnFighter) {
    for (const char* duel : {"boxing", "gangster"}) {
        SCOPED_TRACE(duel);
        Device device(true);
        device.StartTwoPlayers(duel);
        device.input().QueueTouches({{0, device.HalfOf(1), engine::TouchPhase::Began},
                                     {1, device.HalfOf(2), engine::TouchPhase::Began}});
        device.Frames(1);
        // No baseline is needed, since only the jumps are checked here.
        const Moves seen = Seen(device, duel, {});
        EXPECT_TRUE(seen.jumped[0]);
        EXPECT_TRUE(seen.jumped[1]);
    }
    Device device(true);
    device.StartTwoPlayers("gangster");
    const Moves before = Seen(device, "gangster", {});
    // Both touches go in one call, with different finger ids, so they begin in the same frame.
    device.input().QueueTouches(
        {{0, device.HalfOf(1), engine::TouchPhase::Began},
         {1, device.MiddleOf("gameCanvas/twoPlayers/fireButton2"), engine::TouchPhase::Began}});
    device.Frames(1);
    const Moves seen = Seen(device, "gangster", before);
    EXPECT_TRUE(seen.jumped[0]);
    EXPECT_FALSE(seen.jumped[1]) << "the Fire control's finger is the gun's";
    EXPECT_EQ(seen.shots[0], 0);
    EXPECT_EQ(seen.shots[1], 1);
}

// The number of players is stored with the match: it outlives a point's reload, the other duel,
// a restart of the program and Play again; the one-player control ends it.
TEST(TwoPlayers, TheModeIsKeptWithTheMatch) {
    headless_run::TestDirectory dir("two_players");
    const std::filesystem::path file = dir / "prefs";
    {
        // The inner block destroys this Device before the next one opens the same file, which
        // stands in for closing and restarting the program.
        Device device(false, file);
        device.StartTwoPlayers("boxing");
        EXPECT_EQ(TextOf(device.scene(), "gameCanvas/player1Label"), "Player 1");
        device.PointTo(1);
        // One load from Open and one from the point's reload.
        ASSERT_EQ(device.loads, 2);
        EXPECT_TRUE(device.manager().twoPlayers) << "after the point's reload";
        EXPECT_TRUE(Shown(device.scene(), "gameCanvas"));
        EXPECT_EQ(TextOf(device.scene(), "gameCanvas/player2Label"), "Player 2");
        device.Open("gangster");
        EXPECT_TRUE(device.manager().twoPlayers) << "in the other duel";
        EXPECT_TRUE(Shown(device.scene(), "gameCanvas"));
        // The point won in boxing counts here too: both duels share one stored score.
        EXPECT_EQ(device.manager().Score1(), 1);
    }
    Device device(false, file);
    device.Open("boxing");
    EXPECT_TRUE(device.manager().twoPlayers) << "after a restart of the program";
    // Player 1 still has the point from before the restart, so player 2 needs the full
    // kMatchPoints to end the match, at 1 to 7.
    for (int point = 0; point < duels::kMatchPoints; ++point) device.PointTo(2);
    ASSERT_TRUE(Shown(device.scene(), "endCanvas"));
    EXPECT_EQ(TextOf(device.scene(), "endCanvas/panel/winnerText"), "Player 2 Won!");
    device.manager().Restart();
    device.Frames(2);
    EXPECT_TRUE(device.manager().twoPlayers) << "Play again";
    EXPECT_TRUE(Shown(device.scene(), "playCanvas"));
    device.manager().StartGame();
    device.Frames(1);
    EXPECT_FALSE(device.manager().twoPlayers) << "the one-player control";
    EXPECT_EQ(TextOf(device.scene(), "gameCanvas/player2Label"), "Computer");
    // The one-player mode is kept across a change of duel as well.
    device.Open("gangster");
    EXPECT_FALSE(device.manager().twoPlayers);
}

// The end screen names the winner as the players know each other.
TEST(TwoPlayers, TheEndScreenNamesTheWinner) {
    struct Case {
        const char* duel;
        bool two;
        int winner;
        const char* text;
    };
    for (const Case& c :
         {Case{"boxing", true, 1, "Player 1 Won!"}, Case{"boxing", true, 2, "Player 2 Won!"},
          Case{"boxing", false, 1, "You Won!"}, Case{"boxing", false, 2, "Opponent Won!"},
          Case{"gangster", true, 1, "Player 1 Won!"}, Case{"gangster", true, 2, "Player 2 Won!"},
          Case{"gangster", false, 1, "You Won!"}, Case{"gangster", false, 2, "Opponent Won!"}}) {
        SCOPED_TRACE(std::string(c.duel) + (c.two ? ", two players, " : ", one player, ") + c.text);
        // No prefs file, so no score carries over from the previous case and the final score can
        // be exact.
        Device device(false);
        device.Open(c.duel);
        if (c.two) {
            device.manager().StartTwoPlayers();
        } else {
            device.manager().StartGame();
        }
        device.Frames(1);
        for (int point = 0; point < duels::kMatchPoints; ++point) device.PointTo(c.winner);
        EXPECT_EQ(TextOf(device.scene(), "endCanvas/panel/winnerText"), c.text);
        // Player 1's score comes first whoever won, so a win for player 2 reads "0 - 7".
        EXPECT_EQ(TextOf(device.scene(), "endCanvas/panel/finalScoreText"),
                  c.winner == 1 ? "7 - 0" : "0 - 7");
    }
}

// Stored values at the ends of the int range lead to no overflow: each point saturates, in either
// duel, whatever the other keys hold (under the sanitizers this also shows no undefined
// behaviour).
TEST(StoredMatch, ValuesAtTheIntLimitsSaturate) {
    // Both ends of the range with their neighbours, the values around zero and the winning score.
    // Three nested loops over eight values give 512 stored matches for each duel.
    const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, duels::kMatchPoints, INT_MAX - 1, INT_MAX};
    for (const char* duel : {"boxing", "gangster"}) {
        Device device(false);
        device.Open(duel);
        for (const int score1 : values) {
            for (const int score2 : values) {
                for (const int loadCount : values) {
                    SCOPED_TRACE(testing::Message()
                                 << duel << " " << score1 << "-" << score2 << " after " << loadCount);
                    device.prefs().SetInt("Score1", score1);
                    device.prefs().SetInt("Score2", score2);
                    device.prefs().SetInt("LoadCount", loadCount);
                    // The mode takes the load count's value, which puts out-of-range modes to the
                    // test without a fourth loop.
                    device.prefs().SetInt("Players", loadCount);
                    // Loading again makes the duel start from the values just stored. The readings
                    // below come after it, so they include whatever the load itself changes.
                    device.Open(duel);
                    for (const int player : {1, 2}) {
                        const int before1 = device.prefs().GetInt("Score1");
                        const int before2 = device.prefs().GetInt("Score2");
                        const int played = device.prefs().GetInt("LoadCount");
                        device.PointTo(player);
                        // Greater or equal, because a saturated value stays put: INT_MAX remains
                        // INT_MAX, while a wrap to INT_MIN would fail.
                        EXPECT_GE(device.prefs().GetInt("Score1"), before1);
                        EXPECT_GE(device.prefs().GetInt("Score2"), before2);
                        EXPECT_GE(device.prefs().GetInt("LoadCount"), played);
                    }
                }
            }
        }
    }
}

// On a phone lying flat each player's score and label face their own end of the screen; on a
// desktop, and in a one-player match, they stand upright.
TEST(TwoPlayers, OnAFlatPhoneEachPlayersTextsFaceTheirEnd) {
    for (const char* duel : {"boxing", "gangster"}) {
        SCOPED_TRACE(duel);
        for (const bool phone : {true, false}) {
            Device device(phone);
            device.StartTwoPlayers(duel);
            // Three quarter turns and one are half a turn apart, so the two texts face opposite
            // ends.
            const int left = phone ? 3 : 0;
            const int right = phone ? 1 : 0;
            EXPECT_EQ(device.manager().scoreText1->quarterTurns, left);
            EXPECT_EQ(device.manager().scoreText2->quarterTurns, right);
        }
    }
}

}  // namespace
}  // namespace duels_test
