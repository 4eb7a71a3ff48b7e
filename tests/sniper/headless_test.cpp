/*
 * Plays a whole attempt twice, once in process and once through the headless runner, and expects
 * both to end with the same results. The in-process run steers by looking at the scene and writes
 * its presses and waits down as a script; the runner replays that script blindly, so the two agree
 * only while seed, frame rate and frame counts match. The runner's output is then searched as text
 * for the records of scene objects and for the stored bests. Runs within a test share one prefs
 * file, which is how a later run meets the bests of an earlier one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "sniper_fixtures.h"
#include "tests/headless_run.h"

namespace sniper_test {
namespace {

// Plays the sniper scene through the headless runner (1280x720, 60 frames a second, seed 7, the
// in-process world's seed) with the prefs store in a file that outlives each run.
class SniperHeadlessTest : public ::testing::Test {
protected:
    // The runner looks up "--scene sniper" in this registry, so the pack has to be registered
    // before Run is called.
    void SetUp() override { app::RegisterPack(registry); }

    std::filesystem::path PrefsFile() const { return dir / "prefs"; }

    // Besides returning the output, this fails the test on a non-zero exit status or on any line
    // logged at error level. These are EXPECTs, so the lines come back even then and the caller's
    // own checks still run.
    std::vector<std::string> Run(const std::string& script) {
        const headless_run::Trace trace = headless_run::Run(
            registry, {"--scene", "sniper", "--seed", "7", "--prefs", PrefsFile().string()}, script, dir);
        EXPECT_EQ(trace.status, 0) << trace.errors;
        std::vector<std::string> lines;
        for (const std::string& line : trace.lines) {
            EXPECT_EQ(line.find(R"("level":"error")"), std::string::npos) << line;
            lines.push_back(line);
        }
        return lines;
    }

    headless_run::TestDirectory dir{"sniper_headless"};
    engine::SceneRegistry registry;
};

using headless_run::Contains;

// Keeps the order of the output, so the first match is the earliest; the test tells its dumps
// apart by index.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (Contains(line, part)) found.push_back(line);
    }
    return found;
}

// The trace's record of one scene object, e.g. {"path":"gameOverCanvas/score","active":true,...}.
std::string ObjectIn(const std::string& dump, const std::string& path) {
    // The closing quote and comma are part of the search, so "gameOverCanvas" does not match
    // "gameOverCanvas/score". A missing object gives an empty string, in which the callers' checks
    // find nothing and fail. The record ends at its first '}', so it must not contain a nested
    // object.
    const std::size_t start = dump.find(R"({"path":")" + path + R"(",)");
    if (start == std::string::npos) return "";
    return dump.substr(start, dump.find('}', start) - start + 1);
}

// The quotes on both sides make this an exact match: "0" does not match a text of "10".
std::string Shows(const std::string& text) { return "\"text\":\"" + text + "\""; }

// The script of a player who steers for the heads, written down while the same player plays the
// same course in process: what it does before each frame, and the frames between.
struct Recorded {
    std::string script;
    int score = 0;
    int kills = 0;
    int headshots = 0;
};

Recorded RecordASkilledAttempt() {
    Recorded recorded;
    SniperWorld world;
    world.Start();  // the load and one frame, as the script's first "wait 1"
    int framesSinceLastCommand = 1;
    bool held = false;
    // Writes the frames run since the last command as a wait, then the command, and applies the
    // same input to the world in process. The script so opens with "wait 1", then "press 640 360",
    // the middle of the 1280x720 screen.
    const auto queue = [&](bool press) {
        recorded.script += "wait " + std::to_string(framesSinceLastCommand) + "\n";
        recorded.script += press ? "press 640 360\n" : "release 640 360\n";
        framesSinceLastCommand = 0;
        press ? world.Press() : world.Release();
        held = press;
    };
    queue(true);  // the shot
    // Stops after 7200 frames, two minutes of play, if the attempt has not ended; the check after
    // the loop then fails.
    for (int frame = 0; frame < 60 * 120 && !world.bullet().isGameOver; ++frame) {
        // Steering starts on the second frame, so the press that fires the shot is held for at
        // least one frame.
        if (frame > 0 && SteerForHeads(world) != held) queue(!held);
        world.Frames(1);
        ++framesSinceLastCommand;
    }
    EXPECT_TRUE(world.bullet().isGameOver);
    // Writes out the frames after the last command, without which the replay would stop short of
    // the game over.
    recorded.script += "wait " + std::to_string(framesSinceLastCommand) + "\n";
    recorded.score = world.bullet().score;
    recorded.kills = world.bullet().kills;
    recorded.headshots = world.bullet().headshots;
    return recorded;
}

TEST_F(SniperHeadlessTest, AnAttemptPlaysToItsGameOverScreenRestartReplaysItAndTheBestsOutliveTheProgram) {
    const Recorded attempt = RecordASkilledAttempt();
    ASSERT_GT(attempt.headshots, 5) << "an attempt worth recording";
    {
        // The seeded bests cover an equal and a higher one; score is left out, so the attempt's
        // own becomes the best. The inner block closes this store before the runner opens the same
        // file.
        engine::Log log;
        engine::Prefs stored(log);
        stored.Open(PrefsFile());
        stored.SetInt("kills", attempt.kills);              // equal: kept
        stored.SetInt("headshoot", attempt.headshots + 5);  // higher: kept
    }
    const std::vector<std::string> lines =
        Run(attempt.script + "wait 100\ndump\ncall BManager.Restart\nwait 2\ndump\n");
    const std::vector<std::string> dumps = Matching(lines, R"("dump":)");
    // The script asks for two dumps, and one more is expected after them. The first shows the game
    // over screen, after 100 frames for it to darken, and the second the restarted scene.
    ASSERT_EQ(dumps.size(), 3u);

    const std::string& over = dumps[0];
    EXPECT_TRUE(Contains(ObjectIn(over, "gameOverCanvas"), R"("active":true)")) << over;
    EXPECT_TRUE(Contains(ObjectIn(over, "inGameCanvas"), R"("active":false)"));
    EXPECT_TRUE(Contains(ObjectIn(over, "gameOverCanvas/info"), R"("active":true)"));
    const std::string score = std::to_string(attempt.score);
    const std::string kills = std::to_string(attempt.kills);
    const std::string headshots = std::to_string(attempt.headshots);
    EXPECT_TRUE(Contains(ObjectIn(over, "gameOverCanvas/score"), Shows("Score: " + score)))
        << "the same attempt";
    EXPECT_TRUE(Contains(ObjectIn(over, "gameOverCanvas/scoreBest"), Shows("Best: " + score)));
    EXPECT_TRUE(Contains(ObjectIn(over, "gameOverCanvas/kills"), Shows("Kills: " + kills)));
    EXPECT_TRUE(Contains(ObjectIn(over, "gameOverCanvas/killsBest"), Shows("Best: " + kills)));
    EXPECT_TRUE(Contains(ObjectIn(over, "gameOverCanvas/headshoots"), Shows("Headshoot: " + headshots)));
    EXPECT_TRUE(Contains(ObjectIn(over, "gameOverCanvas/headshootBest"),
                         Shows("Best: " + std::to_string(attempt.headshots + 5))));
    EXPECT_TRUE(Contains(over, R"("prefs":{"headshoot":)" + std::to_string(attempt.headshots + 5) +
                                   R"(,"kills":)" + kills + R"(,"score":)" + score + "}"))
        << over;

    EXPECT_EQ(Matching(lines, R"("scene":"sniper","index":0})").size(), 2u) << "the load and the restart";
    const std::string& replay = dumps[1];
    EXPECT_TRUE(Contains(ObjectIn(replay, "gameOverCanvas"), R"("active":false)"));
    EXPECT_TRUE(Contains(ObjectIn(replay, "inGameCanvas/tutorial"), R"("active":true)"));
    EXPECT_TRUE(Contains(ObjectIn(replay, "inGameCanvas/showScore"), Shows("0")));

    // A new run of the program, whose bullet is left to fall, meets the bests of the last one.
    const std::vector<std::string> next =
        Run("wait 1\npress 640 360\nwait 1\nrelease 640 360\nwait 300\ndump\n");
    const std::vector<std::string> nextDumps = Matching(next, R"("dump":)");
    ASSERT_FALSE(nextDumps.empty());
    const std::string& again = nextDumps.front();
    // Scoring nothing, this attempt cannot set a best, so the values shown must have come from the
    // file.
    EXPECT_TRUE(Contains(ObjectIn(again, "gameOverCanvas/score"), Shows("Score: 0"))) << again;
    EXPECT_TRUE(Contains(ObjectIn(again, "gameOverCanvas/scoreBest"), Shows("Best: " + score)));
    EXPECT_TRUE(Contains(ObjectIn(again, "gameOverCanvas/killsBest"), Shows("Best: " + kills)));
}

}  // namespace
}  // namespace sniper_test
