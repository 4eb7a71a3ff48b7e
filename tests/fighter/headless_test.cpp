#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_registry.h"
#include "fighter_world.h"
#include "tests/headless_run.h"

namespace {

using headless_run::Contains;

// Plays the fighter through the headless runner on its default 1280x720 screen, in the whole pack,
// with the prefs store in a file of a temporary directory that outlives each run.
class FighterHeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { app::RegisterPack(registry); }

    // The trace's lines; no error is logged.
    std::vector<std::string> Run(const std::string& script) {
        const headless_run::Trace trace = headless_run::Run(
            registry, {"--scene", "fighter", "--prefs", (dir / "prefs").string()}, script, dir);
        EXPECT_EQ(trace.status, 0) << trace.errors;
        for (const std::string& line : trace.lines)
            EXPECT_FALSE(Contains(line, R"("level":"error")")) << line;
        return trace.lines;
    }

    // A press and its release on a control's centre, at its place on a 1280x720 screen.
    static std::string ClickScript(const std::string& control) {
        FighterWorld layout;
        const engine::ScreenRect rect = layout.Object(control).GetComponent<engine::Widget>()->Rect();
        const std::string at = std::to_string(static_cast<int>(rect.x + rect.width / 2)) + " " +
                               std::to_string(static_cast<int>(rect.y + rect.height / 2));
        return "press " + at + "\nwait 1\nrelease " + at + "\nwait 1\n";
    }

    int StoredBest() {
        engine::Log log;
        engine::Prefs stored(log);
        stored.Open(dir / "prefs");
        return stored.GetInt("Best", -1);
    }

    headless_run::TestDirectory dir{"fighter_headless"};
    engine::SceneRegistry registry;
};

std::vector<std::string> Dumps(const std::vector<std::string>& lines) {
    return headless_run::Matching(lines, R"("dump":)");
}

// The trace's record of one scene object.
std::string ObjectIn(const std::string& dump, const std::string& path) {
    const std::size_t start = dump.find(R"({"path":")" + path + R"(",)");
    if (start == std::string::npos) return "";
    return dump.substr(start, dump.find('}', start) - start + 1);
}

bool Active(const std::string& dump, const std::string& path) {
    return Contains(ObjectIn(dump, path), R"("active":true)");
}

// The number after "Score: " in the end screen's line.
int FinalScore(const std::string& dump) {
    const std::string record = ObjectIn(dump, "gameOverCanvas/finalScore");
    const std::size_t at = record.find("Score: ");
    return at == std::string::npos ? -1 : std::stoi(record.substr(at + 7));
}

// A player who taps the far side of the screen twice a second until the match is lost.
std::string TapsFor(int taps) {
    std::string script;
    for (int tap = 0; tap < taps; ++tap) script += "press 1000 200\nwait 1\nrelease 1000 200\nwait 29\n";
    return script;
}

}  // namespace

TEST_F(FighterHeadlessTest, AMatchIsPlayedLostAndRestartedAndTheBestScoreOutlivesTheProgram) {
    const std::vector<std::string> lines =
        Run("wait 5\n" + ClickScript("playButton") + "dump  # playing\n" + TapsFor(240) +
            "dump  # lost long ago\n" + ClickScript("restartButton") + "wait 2\ndump  # replayed\n" +
            ClickScript("playButton") + "wait 30\ncall Manager.CallGameOver\nwait 70\n" +
            ClickScript("exitButton") + "wait 2\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), R"({"frame":0,"scene":"fighter","index":0})") << "its own table";
    const std::vector<std::string> dumps = Dumps(lines);
    ASSERT_EQ(dumps.size(), 4u) << "three dumps and the final one";

    EXPECT_FALSE(Active(dumps[0], "startCanvas"));
    EXPECT_TRUE(Active(dumps[0], "character/fighter"));
    EXPECT_TRUE(Contains(ObjectIn(dumps[0], "scoreCanvas/currentScore"), R"("text":"0")"));

    const std::string& lost = dumps[1];
    EXPECT_TRUE(Active(lost, "gameOverCanvas")) << "a player tapping at random loses within two minutes";
    EXPECT_FALSE(Active(lost, "character"));
    EXPECT_TRUE(Contains(lost, R"("time_scale":0)"));
    const int score = FinalScore(lost);
    ASSERT_GE(score, 0);
    EXPECT_TRUE(Contains(ObjectIn(lost, "gameOverCanvas/bestScore"), "Best: " + std::to_string(score)));
    EXPECT_EQ(StoredBest(), score > 0 ? score : -1);

    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return Contains(l, R"("scene":"fighter","index":0})"); }),
        2)
        << "Restart loads build index 0, the fighter again";
    EXPECT_TRUE(Active(dumps[2], "startCanvas"));
    EXPECT_TRUE(Contains(dumps[2], R"("time_scale":1)"));
    EXPECT_TRUE(Contains(dumps[3], R"("dump":{"scene":"launcher","index":0)"))
        << "Exit leads back to the launcher";
    EXPECT_TRUE(Contains(dumps[3], R"("time_scale":1)"));

    // The program again, with the same prefs file: a match without a point shows the stored best.
    const std::vector<std::string> again =
        Dumps(Run("wait 2\ncall Manager.StartGame\nwait 2\n"
                  "call Manager.CallGameOver\nwait 70\ndump\n"));
    ASSERT_FALSE(again.empty());
    EXPECT_TRUE(Contains(ObjectIn(again.front(), "gameOverCanvas/bestScore"),
                         "Best: " + std::to_string(std::max(score, 0))));
}

// The end screen stops time; leaving by the back button (or Escape) must not stop the launcher.
TEST_F(FighterHeadlessTest, LeavingTheFrozenEndScreenByTheBackButtonOrEscapeLeavesTimeRunning) {
    for (const std::string& leave :
         {ClickScript("backButton"), std::string("key Escape down\nwait 1\nkey Escape up\nwait 1\n")}) {
        const std::vector<std::string> dumps =
            Dumps(Run("wait 2\ncall Manager.StartGame\nwait 10\ncall Manager.CallGameOver\nwait 70\ndump\n" +
                      leave + "wait 2\n"));
        ASSERT_EQ(dumps.size(), 2u);
        EXPECT_TRUE(Contains(dumps[0], R"("time_scale":0)")) << "the end screen stops time";
        EXPECT_TRUE(Contains(dumps[1], R"("dump":{"scene":"launcher","index":0)")) << leave;
        EXPECT_TRUE(Contains(dumps[1], R"("time_scale":1)")) << leave;
    }
}
