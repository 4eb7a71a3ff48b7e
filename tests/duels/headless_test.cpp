#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/core/scene_registry.h"
#include "tests/headless_run.h"

namespace {

// Plays the duels through the headless runner at 60 frames per second on a 1280 x 720 screen,
// with a prefs file of the test's own.
class DuelsHeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { app::RegisterPack(registry); }

    std::vector<std::string> Run(const std::string& scene, const std::string& script) {
        const headless_run::Trace trace =
            headless_run::Run(registry, {"--scene", scene, "--prefs", (dir / "prefs").string()}, script, dir);
        EXPECT_EQ(trace.status, 0) << trace.errors;
        return trace.lines;
    }

    headless_run::TestDirectory dir{"duels_headless"};
    engine::SceneRegistry registry;
};

using headless_run::Contains;

std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return Contains(line, part); });
    return found;
}

std::string Active(const std::string& path, bool active) {
    return std::string(R"({"path":")") + path + R"(","active":)" + (active ? "true" : "false");
}

// Repeats a piece of script.
std::string Times(int count, const std::string& piece) {
    std::string script;
    for (int i = 0; i < count; ++i) script += piece;
    return script;
}

struct Duel {
    const char* scene;
    const char* manager;
    int winningIndex;       // the index that gives player 1 the point
    const char* playPiece;  // what the player does, over and over
};

// The back button's middle at 1280 x 720: 28 + 42 reference pixels from the top-left corner.
const char* const kBackButtonTap = "press 46 673\nwait 1\nrelease 46 673\nwait 3\n";

// The player taps to jump in the ring; in the street, holds to swing the gun arm and fires with
// Space. Points are played for real, then the match is finished by the managers' point operation,
// restarted, and left through the back button.
class HeadlessDuel : public DuelsHeadlessTest, public ::testing::WithParamInterface<Duel> {};

TEST_P(HeadlessDuel, PointsArePlayedTheMatchEndsRestartsAndLeavesForTheLauncher) {
    const Duel& duel = GetParam();
    const std::string call = std::string("call ") + duel.manager + ".";
    const std::string script =
        "wait 1\n" + call + "StartGame\n" + Times(40, duel.playPiece) + "dump  # points were played\n" +
        Times(7, call + "PlayerScores " + std::to_string(duel.winningIndex) + "\nwait 2\n") +
        "dump  # the match is over\n" + call + "Restart\nwait 3\n" + "dump  # back on the start screen\n" +
        kBackButtonTap;
    const std::vector<std::string> lines = Run(duel.scene, script);
    for (const std::string& line : lines) EXPECT_FALSE(Contains(line, R"("level":"error")")) << line;

    const std::vector<std::string> dumps = Matching(lines, R"("dump":)");
    ASSERT_EQ(dumps.size(), 4u) << "three asked for, and the last snapshot";
    const std::string own = std::string(R"("scene":")") + duel.scene + R"(","index")";
    const auto firstDump = std::find(lines.begin(), lines.end(), dumps[0]);
    const long playedLoads =
        std::count_if(lines.begin(), firstDump, [&](const std::string& line) { return Contains(line, own); });
    EXPECT_GE(playedLoads, 2) << "the scene opened and at least one point played reloaded it";
    EXPECT_TRUE(Contains(dumps[0], R"("LoadCount":)")) << "points played are stored";
    EXPECT_TRUE(Contains(dumps[0], Active("gameCanvas", true)));

    EXPECT_TRUE(Contains(dumps[1], Active("endCanvas", true)));
    EXPECT_TRUE(Contains(dumps[1], Active("gameCanvas", false)));
    EXPECT_TRUE(Contains(dumps[1], R"("text":"You Won!")"));

    EXPECT_TRUE(Contains(dumps[2], Active("playCanvas", true)));
    EXPECT_TRUE(Contains(dumps[2], Active("endCanvas", false)));
    EXPECT_TRUE(Contains(dumps[2], R"("prefs":{})")) << "the match is cleared";
    EXPECT_TRUE(Contains(dumps[2], R"("path":"gameCanvas/scoreText1","active":false)"));

    EXPECT_TRUE(Contains(dumps[3], R"("dump":{"scene":"launcher")"))
        << "the back button leads to the launcher";
}

INSTANTIATE_TEST_SUITE_P(
    Duels, HeadlessDuel,
    ::testing::Values(
        Duel{"boxing", "BoxingManager", 1, "wait 40\npress 900 300\nwait 1\nrelease 900 300\n"},
        Duel{"gangster", "GManager", 2,
             "press 900 300\nwait 25\nrelease 900 300\nbutton Jump down\nwait 1\nbutton Jump up\n"
             "wait 20\n"}),
    [](const ::testing::TestParamInfo<Duel>& info) { return std::string(info.param.scene); });

// The progress is in the prefs file: a match begun in one run of the program goes on in the next,
// in either duel.
TEST_F(DuelsHeadlessTest, AMatchGoesOnInTheNextRunOfTheProgramInTheOtherDuel) {
    Run("boxing",
        "wait 1\ncall BoxingManager.StartGame\ncall BoxingManager.PlayerScores 2\nwait 2\n"
        "call BoxingManager.PlayerScores 1\nwait 2\n");
    const std::vector<std::string> lines = Run("gangster", "wait 2\ndump\n");
    const std::vector<std::string> dumps = Matching(lines, R"("dump":)");
    ASSERT_FALSE(dumps.empty());
    EXPECT_TRUE(Contains(dumps[0], Active("gameCanvas", true))) << "straight into play";
    EXPECT_TRUE(Contains(dumps[0], R"("prefs":{"LoadCount":2,"Score1":1,"Score2":1})"))
        << dumps[0].substr(0, 300);
}

}  // namespace
