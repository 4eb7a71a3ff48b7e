#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/components/ui.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "scene_world.h"
#include "tests/headless_run.h"

namespace {

// The lines of one run sorted by kind, each list in the order of the run's own lines, so an index
// into a list is a point in the script.
struct Trace {
    std::vector<std::string> dumps;
    std::vector<std::string> logs;
    std::vector<std::string> scenes;
};

// Plays the pack's line-defence scene through the headless runner on its default 1280x720
// screen, with the prefs store in a file of a temporary directory that outlives each run.
class LineDefenceHeadless : public ::testing::Test {
protected:
    headless_run::TestDirectory dir{"linedefence_headless"};
    engine::SceneRegistry registry;
    SceneWorld layout;  // the same scene, to learn where world points and controls show

    void SetUp() override {
        // The registry must hold the pack before Run passes it on. The layout world registers the
        // pack for itself, and is stepped one frame before any position is read from it.
        app::RegisterPack(registry);
        layout.Frames(1);
    }

    std::filesystem::path PrefsFile() const { return dir / "prefs"; }

    // The checks in here are EXPECT and not ASSERT, because a fatal assertion can't be used in a
    // function that returns a value. After a failure the trace is still returned, so callers
    // assert the sizes they need before they index.
    Trace Run(const std::string& script, int seed) {
        const headless_run::Trace run = headless_run::Run(
            registry,
            {"--scene", "linedefence", "--seed", std::to_string(seed), "--prefs", PrefsFile().string()},
            script, dir);
        EXPECT_EQ(run.status, 0) << run.errors;
        Trace trace;
        for (const std::string& line : run.lines) {
            // An error logged at any time in the run fails the test, even if the run ends with
            // status 0.
            EXPECT_EQ(line.find(R"("level":"error")"), std::string::npos) << line;
            if (line.find(R"("dump":)") != std::string::npos) trace.dumps.push_back(line);
            if (line.find(R"("level":"info")") != std::string::npos) trace.logs.push_back(line);
            // A dump line can name its scene too, so dumps are left out here. What stays are the
            // scene loads, with the starting scene at index 0.
            if (line.find(R"("scene":)") != std::string::npos && line.find(R"("dump":)") == std::string::npos)
                trace.scenes.push_back(line);
        }
        return trace;
    }

    // A script takes whole pixels as "x y", so the projected point is rounded. The result holds
    // for the run because both worlds use a 1280x720 screen.
    std::string At(engine::Vector2 world) {
        const engine::Vector2 screen = layout.ScreenPoint(world);
        return std::to_string(std::lround(screen.x)) + " " + std::to_string(std::lround(screen.y));
    }

    // A closed loop of twelve straight pieces around the origin, where the first enemy appears,
    // drawn in the first frames of the game: a press, a move every frame, a release.
    std::string LoopAroundTheOrigin(float radius) {
        std::string script;
        for (int corner = 0; corner <= 12; ++corner) {
            // The step is a twelfth of a turn in radians, so corner 12 comes back to the angle of
            // corner 0 and closes the loop. That makes 13 points for 12 pieces.
            const float angle = static_cast<float>(corner) * 0.5235988f;
            const std::string point = At({radius * std::cos(angle), radius * std::sin(angle)});
            script += (corner == 0 ? "press " : "move ") + point + "\nwait 1\n";
            if (corner == 12) script += "release " + point + "\nwait 1\n";
        }
        return script;
    }

    // The tap that starts a game on the start screen.
    static std::string StartTap() { return "press 640 360\nwait 1\nrelease 640 360\nwait 1\n"; }

    // Presses and releases at the middle of the control, a frame apart. The name must exist in the
    // layout world and belong to a widget, since neither lookup is checked for null.
    std::string PressOn(const std::string& control) {
        const engine::ScreenRect rect =
            layout.scene().FindIncludingInactive(control)->GetComponent<engine::Widget>()->Rect();
        const std::string at = std::to_string(std::lround(rect.x + rect.width / 2)) + " " +
                               std::to_string(std::lround(rect.y + rect.height / 2));
        return "press " + at + "\nwait 1\nrelease " + at + "\nwait 1\n";
    }
};

// The trace's record of one scene object, e.g. {"path":"gameplayCanvas/showScore","active":true,...}.
std::string ObjectIn(const std::string& dump, const std::string& path) {
    // The closing quote and comma are part of the search, so "gameOverCanvas" doesn't match
    // "gameOverCanvas/panel". An absent path gives an empty string, in which no expected text is
    // found.
    const std::size_t start = dump.find(R"({"path":")" + path + R"(",)");
    if (start == std::string::npos) return "";
    // The record is cut at the first closing brace, so this works for records that hold no brace
    // of their own.
    return dump.substr(start, dump.find('}', start) - start + 1);
}

using headless_run::Contains;

}  // namespace

// Start with a tap, trap the first enemy in a drawn loop, lose to the crowd, play again, and find the best
// score kept after the program restarts; then leave by Escape (a new game) and the back button.
TEST_F(LineDefenceHeadless, ALoopAroundTheFirstEnemyScoresAndTheHighScoreOutlivesTheProgram) {
    const std::string first = StartTap() + LoopAroundTheOrigin(1.3f) +
                              "wait 3s\ndump\n"
                              "wait 25s\ndump\n"
                              "call MGameManager.RestartGame\nwait 2\n" +
                              StartTap() + "dump\n";
    const Trace played = Run(first, 1);
    ASSERT_EQ(played.dumps.size(), 4u) << "three dumps and the final one";
    ASSERT_FALSE(played.logs.empty());
    EXPECT_TRUE(Contains(played.logs.front(), R"("message":"0")"))
        << "the trapped enemy, the only one, is gone";

    const std::string& trapped = played.dumps[0];
    EXPECT_TRUE(Contains(ObjectIn(trapped, "gameplayCanvas/showScore"), R"("text":"1")")) << trapped;
    EXPECT_TRUE(Contains(ObjectIn(trapped, "gameplayCanvas/showPoints"), R"("text":"787")"))
        << "600, less 13 frames of drawing, and a reward of 200";
    EXPECT_TRUE(Contains(ObjectIn(trapped, "gameplayCanvas/lineRewardText"), R"("text":" +200")"));
    EXPECT_TRUE(Contains(ObjectIn(trapped, "gameplayCanvas/rewardText"), R"("text":" +3")"));

    const std::string& ended = played.dumps[1];
    EXPECT_TRUE(Contains(ObjectIn(ended, "gameOverCanvas"), R"("active":true)")) << ended;
    EXPECT_TRUE(
        Contains(ObjectIn(ended, "gameOverCanvas/panel/gameOverText"), R"("text":"MaxEnemysAllowed!")"));
    engine::Log log;
    engine::Prefs stored(log);
    stored.Open(PrefsFile());
    const int best = stored.GetInt("highscore", -1);
    EXPECT_GE(best, 1);
    EXPECT_TRUE(Contains(ObjectIn(ended, "gameOverCanvas/panel/finalScore"),
                         "\"text\":\"Score: " + std::to_string(best) + "\""));
    EXPECT_TRUE(Contains(ended, "\"prefs\":{\"highscore\":" + std::to_string(best) + "}"));

    const std::string& again = played.dumps[2];
    ASSERT_EQ(played.scenes.size(), 2u);
    EXPECT_TRUE(Contains(played.scenes[1], R"("scene":"linedefence","index":1)")) << played.scenes[1];
    EXPECT_TRUE(Contains(ObjectIn(again, "gameplayCanvas"), R"("active":true)"));
    EXPECT_TRUE(Contains(ObjectIn(again, "gameplayCanvas/showScore"), R"("text":"0")"));

    const Trace second = Run(StartTap() + "wait 20s\ndump\nkey Escape down\nwait 1\nkey Escape up\nwait 2\n" +
                                 PressOn("backButton") + "dump\n",
                             2);
    ASSERT_FALSE(second.dumps.empty());
    const std::string& lost = second.dumps[0];
    EXPECT_TRUE(Contains(ObjectIn(lost, "gameOverCanvas/panel/finalScore"), R"("text":"Score: 0")")) << lost;
    EXPECT_TRUE(Contains(ObjectIn(lost, "gameOverCanvas/panel/showHighscore"),
                         "\"text\":\"Highscore: " + std::to_string(best) + "\""));
    ASSERT_EQ(second.scenes.size(), 3u);
    EXPECT_TRUE(Contains(second.scenes[1], R"("scene":"linedefence","index":1)")) << "Escape plays again";
    EXPECT_TRUE(Contains(second.scenes[2], R"("scene":"launcher","index":0)")) << "the back button leaves";
}
