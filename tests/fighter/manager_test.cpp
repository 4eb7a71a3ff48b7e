/*
 * Plays whole matches in a FighterWorld and checks which screens show, how the score and the best
 * are told and stored, how a point's pulse runs, and where restart, exit and the settings lead.
 * Each test builds its own world, acts through the manager, clicks or keys, and then reads the
 * scene's objects by name. The end of a match has two stages: CallGameOver takes effect at once on
 * the fighter and the explosion, while the end screen and the stop of time follow a second later.
 * Tests that look at the end screen must therefore run past that second first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/components/particle_system.h"
#include "engine/components/renderers.h"
#include "fighter/sound_setting.h"
#include "fighter/text_scale.h"
#include "fighter_world.h"

namespace {

using engine::Color;

// Whether each of the five objects should be shown. The tests fill it by position, so reordering
// the fields would change the meaning of every list: {false, false, false, true, true} is play,
// with only the fighter and the spawner shown.
struct Screens {
    bool start;
    bool settings;
    bool gameOver;
    bool character;
    bool spawner;
};

// Checks all five with EXPECT, so one wrong screen does not hide the others; `when` tells apart
// the several calls a test may make.
void ExpectScreens(FighterWorld& world, Screens expected, const std::string& when) {
    EXPECT_EQ(world.Shown("startCanvas"), expected.start) << when << ": start screen";
    EXPECT_EQ(world.Shown("settingCanvas"), expected.settings) << when << ": settings";
    EXPECT_EQ(world.Shown("gameOverCanvas"), expected.gameOver) << when << ": end screen";
    EXPECT_EQ(world.Shown("character"), expected.character) << when << ": fighter";
    EXPECT_EQ(world.Shown("spawner"), expected.spawner) << when << ": spawner";
}

// The strength of a point's flash, read afresh from the sprite: 0 at rest and 0.5 at the peak of a
// single point.
float FlashAlpha(FighterWorld& world) {
    return world.Object("effects").GetComponent<engine::SpriteRenderer>()->color.a;
}
// Returns a copy, so a test can keep it and compare it with a later one. At rest x and y are 1; a
// single point takes them to 2 and back.
engine::Vector3 ScoreScale(FighterWorld& world) { return world.Object("currentScore").localScale(); }

// Ends the match as an enemy on the body does, and waits out the pause.
void EndMatch(FighterWorld& world) {
    // The tenth over the one-second pause makes sure that the end screen is up and time has
    // stopped when this returns.
    world.manager().CallGameOver();
    world.RunFor(1.1);
}

}  // namespace

TEST(MatchFlow, OpensOnTheStartScreenAndPlayStartsTheMatch) {
    FighterWorld world;
    ExpectScreens(world, {true, false, false, false, false}, "opened");
    // Frames have to pass before the check, or a spawner that was wrongly running would not have
    // had time to release anything.
    world.Frames(120);
    EXPECT_TRUE(world.Enemies().empty()) << "nothing is released before play";

    world.Click("playButton");
    ExpectScreens(world, {false, false, false, true, true}, "after Play");
    EXPECT_EQ(world.TextOf("currentScore").text, "0");
    EXPECT_EQ(world.fighter().tapSound->PlayCount(), 0) << "the press on Play came before play began";
    world.RunFor(2.0);
    EXPECT_FALSE(world.Enemies().empty()) << "enemies come once play starts";
}

TEST(MatchFlow, SpaceOrReturnStartsFromTheStartScreen) {
    // Each key gets a fresh world, because the first press already leaves the start screen.
    for (const engine::Key key : {engine::Key::Space, engine::Key::Return}) {
        FighterWorld world;
        world.PressKey(key);
        ExpectScreens(world, {false, false, false, true, true}, std::string(engine::KeyName(key)));
    }
}

TEST(MatchFlow, TheEndShowsTheExplosionAndTheEndScreenOneSecondLaterWithTimeStopped) {
    FighterWorld world;
    world.StartQuietMatch();
    world.RunFor(0.5);
    world.manager().CallGameOver();
    // Read with no frame since the call, so the second is counted from the end itself.
    const double ended = world.time().time;
    const auto* explosion = world.Object("explosion").GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(explosion->PlayCount(), 1);
    // The fighter goes at once, while the spawner stays shown through the pause and under the end
    // screen.
    ExpectScreens(world, {false, false, false, false, true}, "at the end");
    // The last pass begins more than one kFrame short of the second, so every check inside falls
    // before it is up; the two frames after the loop carry time past it. The checks are ASSERTs so
    // that a failure stops the test instead of repeating each frame.
    while (world.time().time < ended + 1.0 - FighterWorld::kFrame) {
        world.Frames(1);
        ASSERT_FALSE(world.Shown("gameOverCanvas")) << "before the second is up";
        ASSERT_EQ(world.time().timeScale, 1.0f);
    }
    world.Frames(2);
    ExpectScreens(world, {false, false, true, false, true}, "a second later");
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_EQ(world.TextOf("finalScore").text, "Score: 0");
}

TEST(MatchFlow, ThePanelShowsTheBackgroundOfTheMomentTheMatchEnded) {
    FighterWorld world;
    world.StartQuietMatch();
    const Color atTheEnd{0.3f, 0.1f, 0.6f, 1.0f};
    world.camera().backgroundColor = atTheEnd;
    world.manager().CallGameOver();
    // Changed during the pause: a panel that read the camera only when it appears would take this
    // colour and fail.
    world.camera().backgroundColor = Color{0.9f, 0.9f, 0.1f, 1.0f};
    world.RunFor(1.1);
    ASSERT_TRUE(world.Shown("gameOverCanvas"));
    EXPECT_EQ(world.Object("panel").GetComponent<engine::Image>()->color, atTheEnd);
}

// The second call is not ignored as a whole, since the explosion counts two plays. What must stay
// single is the outcome: one end screen, and a best of 4 rather than 8.
TEST(MatchFlow, TwoEndsInOneStepShowOneEndScreenAndKeepTheBestOnce) {
    FighterWorld world;
    world.StartQuietMatch();
    world.manager().AddScore(4);
    world.manager().CallGameOver();
    world.manager().CallGameOver();
    world.RunFor(1.1);
    EXPECT_TRUE(world.Shown("gameOverCanvas"));
    EXPECT_EQ(world.engine().prefs().GetInt("Best"), 4);
    EXPECT_EQ(world.TextOf("bestScore").text, "Best: 4");
    EXPECT_EQ(world.Object("explosion").GetComponent<engine::ParticleSystem>()->PlayCount(), 2);
}

// One rule for the best score. An empty `stored` or `storedAfter` means that the key is absent
// from the prefs, which is not the same as a stored 0.
struct BestCase {
    const char* name;
    std::optional<int> stored;
    int score;
    const char* bestText;
    std::optional<int> storedAfter;
};

// Only a score above the best is a new one, and a missing best counts as 0: a first match with 3
// points stores 3, while one with none shows "Best: 0" and stores nothing. The names become part
// of the test names, so they must be unique and hold only letters and digits.
const std::vector<BestCase> kBestCases = {
    {"FirstMatch", std::nullopt, 3, "Best: 3", 3},
    {"FirstMatchWithoutAPoint", std::nullopt, 0, "Best: 0", std::nullopt},
    {"EqualScore", 5, 5, "Best: 5", 5},
    {"BelowTheBest", 9, 4, "Best: 9", 9},
    {"AboveTheBest", 4, 9, "Best: 9", 9},
};

class BestScore : public ::testing::TestWithParam<BestCase> {};

TEST_P(BestScore, TheEndScreenShowsTheScoreAndTheBestAndKeepsTheBest) {
    const BestCase& c = GetParam();
    FighterWorld world;
    if (c.stored) world.engine().prefs().SetInt("Best", *c.stored);
    world.StartQuietMatch();
    // Points come one at a time, so the shown score is a sum of calls; a score of 0 makes no call
    // at all.
    for (int point = 0; point < c.score; ++point) world.manager().AddScore(1);
    EndMatch(world);
    EXPECT_EQ(world.TextOf("finalScore").text, "Score: " + std::to_string(c.score));
    EXPECT_EQ(world.TextOf("bestScore").text, c.bestText);
    // Presence is checked apart from the value, so a 0 written to the store would fail the case
    // where nothing should be kept.
    EXPECT_EQ(world.engine().prefs().HasKey("Best"), c.storedAfter.has_value());
    if (c.storedAfter) {
        EXPECT_EQ(world.engine().prefs().GetInt("Best"), *c.storedAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, BestScore, ::testing::ValuesIn(kBestCases),
                         [](const ::testing::TestParamInfo<BestCase>& info) { return info.param.name; });

TEST(Pulse, APointFlashesToHalfAndGrowsTheScoreByOneThenBoth) {
    FighterWorld world;
    world.StartQuietMatch();
    world.manager().AddScore(1);
    EXPECT_EQ(world.TextOf("currentScore").text, "1");
    float brightest = FlashAlpha(world);
    float widest = ScoreScale(world).x;
    for (int frame = 0; frame < 40; ++frame) {
        world.Frames(1);
        brightest = std::max(brightest, FlashAlpha(world));
        widest = std::max(widest, ScoreScale(world).x);
    }
    EXPECT_NEAR(brightest, 0.5f, 1e-4f);
    EXPECT_NEAR(widest, 2.0f, 1e-4f);
    EXPECT_NEAR(FlashAlpha(world), 0.0f, 1e-4f);
    EXPECT_NEAR(ScoreScale(world).x, 1.0f, 1e-4f);
    EXPECT_NEAR(ScoreScale(world).y, 1.0f, 1e-4f);
    EXPECT_EQ(ScoreScale(world).z, 1.0f) << "z is left alone";
    // TextScale holds the size the text has at rest, and the text must come back to exactly that.
    EXPECT_EQ(world.TextOf("currentScore").fontSize,
              world.Object("currentScore").GetComponent<fighter::TextScale>()->fontSize)
        << "drawn at its size again";
}

// The points are four frames apart, so a pulse starts before the last one is over. Each adds its
// own growth instead of setting the scale, which is why the sum passes 2, the peak of one pulse.
// Each must also take back just what it added, or the score would not settle at 1.
TEST(Pulse, PointsInQuickSuccessionOverlapAndTheScoreReturnsToItsSize) {
    FighterWorld world;
    world.StartQuietMatch();
    for (int point = 0; point < 3; ++point) {
        world.manager().AddScore(1);
        world.Frames(4);
    }
    EXPECT_GT(ScoreScale(world).x, 2.0f) << "the pulses add up while they overlap";
    world.Frames(40);
    EXPECT_EQ(world.TextOf("currentScore").text, "3");
    EXPECT_NEAR(ScoreScale(world).x, 1.0f, 1e-4f);
    EXPECT_NEAR(FlashAlpha(world), 0.0f, 1e-4f);
}

TEST(Pulse, APulseRunningWhenTimeStopsStaysFrozen) {
    FighterWorld world;
    world.StartQuietMatch();
    world.manager().AddScore(1);
    world.Frames(5);
    world.time().timeScale = 0.0f;
    const float alpha = FlashAlpha(world);
    const engine::Vector3 scale = ScoreScale(world);
    // Proves that the pulse is under way; at rest, the comparison after the 120 frames would hold
    // even if nothing were frozen.
    ASSERT_GT(scale.x, 1.0f);
    world.Frames(120);
    EXPECT_EQ(FlashAlpha(world), alpha);
    EXPECT_EQ(ScoreScale(world), scale) << "enlarged until the scene is loaded again";
}

// No frame lies between the point and the end, so the pulse runs in the pause, while time still
// moves. It has to finish there, since a pulse cut off by the stop would stay enlarged on the end
// screen.
TEST(Pulse, APointInTheStepOfTheEndPulsesDuringThePause) {
    FighterWorld world;
    world.StartQuietMatch();
    world.manager().AddScore(1);
    world.manager().CallGameOver();
    world.RunFor(1.1);
    ASSERT_EQ(world.time().timeScale, 0.0f);
    EXPECT_NEAR(ScoreScale(world).x, 1.0f, 1e-4f) << "the pulse was over before time stopped";
    EXPECT_EQ(world.TextOf("finalScore").text, "Score: 1");
}

// Restart loads build index 0 with time running again; the fighter's R key reloads the running
// scene. Here index 0 is another scene, so the two are told apart.
TEST(Reload, RestartLoadsBuildIndexZeroAndRReloadsTheRunningScene) {
    {
        // The place in the list is the build index: "other" is 0 and "fighter" is 1.
        FighterWorld world({"other", "fighter"});
        world.StartQuietMatch();
        EndMatch(world);
        ASSERT_EQ(world.time().timeScale, 0.0f);
        world.Click("restartButton");
        EXPECT_EQ(world.scene().name(), "other");
        EXPECT_EQ(world.time().timeScale, 1.0f);
    }
    {
        FighterWorld world({"other", "fighter"});
        world.StartQuietMatch();
        // Pressed in the middle of a match, with no end before it, so the reload does not depend
        // on the end screen.
        world.PressKey(engine::Key::R);
        EXPECT_EQ(world.scene().name(), "fighter");
        EXPECT_EQ(world.scene().buildIndex(), 1);
        EXPECT_EQ(world.time().timeScale, 1.0f);
        EXPECT_TRUE(world.Shown("startCanvas")) << "a fresh match";
    }
}

TEST(Reload, InThePacksOwnTableRestartReplaysTheFighterFromItsStartScreen) {
    FighterWorld world;
    world.StartQuietMatch();
    world.manager().AddScore(2);
    EndMatch(world);
    // Return restarts from the end screen but also starts play from the start screen. One press
    // may not do both, so the replay has to wait on the start screen.
    world.PressKey(engine::Key::Return);
    EXPECT_EQ(world.scene().name(), "fighter");
    EXPECT_EQ(world.time().timeScale, 1.0f);
    ExpectScreens(world, {true, false, false, false, false}, "replayed");
    EXPECT_EQ(world.engine().prefs().GetInt("Best"), 2) << "the best survives the restart";
}

// The pack's quit handler leads back to the launcher.
TEST(Leaving, ExitAndEscapeQuitWithTimeRunning) {
    struct Case {
        const char* how;
        std::function<void(FighterWorld&)> leave;
    };
    const std::vector<Case> cases = {
        {"Exit control", [](FighterWorld& w) { w.Click("exitButton"); }},
        {"Escape", [](FighterWorld& w) { w.PressKey(engine::Key::Escape); }},
    };
    for (const Case& c : cases) {
        FighterWorld world;
        world.StartQuietMatch();
        // Ending the match stops time, so the time scale of 1 checked below can only come from
        // leaving.
        EndMatch(world);
        c.leave(world);
        EXPECT_EQ(world.quits, 1) << c.how;
        EXPECT_EQ(world.time().timeScale, 1.0f) << c.how;
    }
}

TEST(Settings, OpenAndCloseOnEveryScreenWhilePlayGoesOn) {
    FighterWorld world;
    world.Click("startSettingsButton");
    ExpectScreens(world, {true, true, false, false, false}, "from the start screen");
    world.Click("closeButton");
    ExpectScreens(world, {true, false, false, false, false}, "closed");

    world.StartQuietMatch();
    world.manager().ShowSettings();
    world.HoldFighterStill();
    // A single enemy is sent at a fighter that does not move. The score can reach 1 only if
    // movement, hits and scoring all go on while the settings are open.
    world.Release({5.0f, 0.0f, 0.0f});
    world.RunFor(2.0);
    EXPECT_EQ(world.TextOf("currentScore").text, "1") << "play goes on under the settings";
    // Escape leaves the game from the end screen, so the open settings must take the key before
    // anything else does.
    world.PressKey(engine::Key::Escape);
    EXPECT_FALSE(world.Shown("settingCanvas")) << "Escape closes the settings";
    EXPECT_EQ(world.quits, 0) << "and does not leave";

    EndMatch(world);
    world.Click("gameOverSettingsButton");
    EXPECT_TRUE(world.Shown("settingCanvas")) << "from the end screen, with time stopped";
    // Without the settings on top this key would restart; the end screen still being shown means
    // that the scene was not loaded again.
    world.PressKey(engine::Key::Return);
    EXPECT_TRUE(world.Shown("gameOverCanvas")) << "keys of the end screen wait for the settings to close";
    EXPECT_TRUE(world.Shown("settingCanvas"));
    world.Click("closeButton");
    EXPECT_FALSE(world.Shown("settingCanvas"));
}

TEST(Settings, TheSoundSwitchKeepsThePacksSoundInThePrefsStore) {
    FighterWorld world;
    world.manager().ShowSettings();
    world.Frames(1);
    EXPECT_EQ(world.TextOf("soundButtonLabel").text, "Sound: On") << "on when nothing is stored";
    world.Click("soundButton");
    // The fallback of -1 tells a missing key from a stored 0, which means off.
    EXPECT_EQ(world.engine().prefs().GetInt("Sound", -1), 0);
    EXPECT_EQ(world.TextOf("soundButtonLabel").text, "Sound: Off");
    world.Click("soundButton");
    EXPECT_EQ(world.engine().prefs().GetInt("Sound", -1), 1);
    EXPECT_EQ(world.TextOf("soundButtonLabel").text, "Sound: On");

    // Written past the button, so the label can only learn of it from the store. No frame runs
    // after ShowSettings, so opening itself has to refresh the text.
    world.engine().prefs().SetInt("Sound", 0);
    world.manager().HideSettings();
    world.manager().ShowSettings();
    EXPECT_EQ(world.TextOf("soundButtonLabel").text, "Sound: Off") << "it shows what is stored on opening";
}
