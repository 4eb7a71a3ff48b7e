#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/core/scene_registry.h"
#include "tests/headless_run.h"

namespace {

// Plays the runner through the headless runner at 60 frames per second.
class RunnerHeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { app::RegisterPack(registry); }

    std::vector<std::string> Run(const std::string& script) {
        const headless_run::Trace trace = headless_run::Run(
            registry, {"--scene", "runner", "--seed", "5", "--prefs", (dir / "prefs").string()}, script, dir);
        EXPECT_EQ(trace.status, 0) << trace.errors;
        return trace.lines;
    }

    headless_run::TestDirectory dir{"runner_headless"};
    engine::SceneRegistry registry;
};

using headless_run::Contains;

std::vector<std::string> Dumps(const std::vector<std::string>& lines) {
    return headless_run::Matching(lines, R"("dump":)");
}

std::string Active(const std::string& path, bool active) {
    return std::string(R"({"path":")") + path + R"(","active":)" + (active ? "true" : "false");
}

// The text the dump shows for an object, or "" when it has none.
std::string TextOf(const std::string& dump, const std::string& path) {
    const std::size_t object = dump.find(R"({"path":")" + path + R"(")");
    if (object == std::string::npos) return "";
    const std::size_t text = dump.find(R"("text":")", object);
    if (text == std::string::npos || text > dump.find('}', object)) return "";
    const std::size_t from = text + 8;
    return dump.substr(from, dump.find('"', from) - from);
}

}  // namespace

// The first row of cars blocks the middle lane, where the player starts: a player who never
// swipes runs into it, and the run ends with the game-over screen, whose distance is the last one
// the running screen showed; its restart starts a new run at once, and the best distance is kept.
TEST_F(RunnerHeadlessTest, ARunWithoutASwipeEndsAtTheFirstCarAndRestartRunsAgainAtOnce) {
    const std::vector<std::string> lines =
        Run("wait 10\n"
            "dump\n"
            "call GameManager.StartGame\n"
            "wait 60\n"
            "dump\n"
            "wait 600\n"
            "dump\n"
            "call GameManager.Restart\n"
            "wait 2\n"
            "dump\n");
    const std::vector<std::string> dumps = Dumps(lines);
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_TRUE(Contains(dumps[0], Active("startCanvas", true)));
    EXPECT_TRUE(Contains(dumps[0], Active("player", false)));

    EXPECT_TRUE(Contains(dumps[1], Active("startCanvas", false)));
    EXPECT_TRUE(Contains(dumps[1], Active("hudCanvas", true)));
    EXPECT_TRUE(Contains(dumps[1], Active("player", true)));
    EXPECT_NE(TextOf(dumps[1], "hudCanvas/distanceText"), "0 m") << "running";

    EXPECT_TRUE(Contains(dumps[2], Active("gameOverCanvas", true))) << "a car ended the run";
    EXPECT_TRUE(Contains(dumps[2], Active("hudCanvas", false)));
    const std::string distance = TextOf(dumps[2], "gameOverCanvas/distance");
    ASSERT_TRUE(distance.starts_with("Distance: ")) << distance;
    const int metres = std::stoi(distance.substr(10));
    EXPECT_GT(metres, 60);
    EXPECT_LT(metres, 100) << "the first row, 60 units ahead at the start and driving on";
    EXPECT_EQ(TextOf(dumps[2], "hudCanvas/distanceText"), std::to_string(metres) + " m")
        << "the running screen's last distance";
    EXPECT_EQ(TextOf(dumps[2], "gameOverCanvas/coins"), "Coins: 0");
    EXPECT_EQ(TextOf(dumps[2], "gameOverCanvas/best"), "New best!");
    EXPECT_TRUE(Contains(dumps[2], R"("RunnerBest":)" + std::to_string(metres)));

    int loads = 0;
    for (const std::string& line : lines) loads += Contains(line, R"("scene":"runner","index":2})") ? 1 : 0;
    EXPECT_EQ(loads, 2) << "restart loads the runner again";
    EXPECT_TRUE(Contains(dumps[3], Active("startCanvas", false))) << "no start screen in between";
    EXPECT_TRUE(Contains(dumps[3], Active("hudCanvas", true)));
    EXPECT_TRUE(Contains(dumps[3], Active("player", true)));
    EXPECT_TRUE(Contains(dumps[3], Active("gameOverCanvas", false)));
}

// Swipes through the script's pointer as a player makes them: two to the right take the player
// to the outer lane, past the first row of cars.
TEST_F(RunnerHeadlessTest, SwipesChangeLaneAndTheBackButtonLeadsToTheLauncher) {
    const std::vector<std::string> lines =
        Run("call GameManager.StartGame\n"
            "wait 10\n"
            "press 300 360\n"
            "wait 1\n"
            "move 600 360\n"
            "wait 1\n"
            "release 900 360\n"
            "wait 30\n"
            "press 300 360\n"
            "wait 1\n"
            "move 600 360\n"
            "wait 1\n"
            "release 900 360\n"
            "wait 30\n"
            "dump\n"
            "press 46 674\n"
            "release 46 674\n"
            "wait 2\n"
            "dump\n");
    const std::vector<std::string> dumps = Dumps(lines);
    ASSERT_EQ(dumps.size(), 3u) << "and the last one at the end";
    const std::size_t player = dumps[0].find(R"({"path":"player","active":true,"position":[8,1,)");
    EXPECT_NE(player, std::string::npos) << "in the right-hand lane";
    EXPECT_TRUE(Contains(dumps[1], R"("scene":"launcher")"));
}
