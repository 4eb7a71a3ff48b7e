#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <ostream>

#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/core/scene_registry.h"
#include "runner_world.h"
#include "tests/headless_run.h"

namespace {

using runner_test::RunnerWorld;
using runner_test::Vector3;

// A stretch of the bare road laid out ahead of the player: cars parked across some lanes, and a
// line of gold in one lane before them.
struct Stretch {
    const char* name;
    std::vector<float> carLanes;  // x of each car
    float goldLane;               // x of the gold, or NaN for none
    float wayThrough;             // the lane the player is expected to pass the cars in
    int coins;
};

constexpr float kNoGold = std::numeric_limits<float>::quiet_NaN();
constexpr float kCarsAt = 70.0f;

std::ostream& operator<<(std::ostream& out, const Stretch& stretch) { return out << stretch.name; }

class RunnerBotStretch : public ::testing::TestWithParam<Stretch> {};

}  // namespace

// The bot presses Play itself, then swipes as a player does (press, move, release) to pass the cars
// in a free lane, picking the one with gold when there is a choice.
TEST_P(RunnerBotStretch, PassesTheCarsInAFreeLaneAndTakesTheGold) {
    const Stretch& stretch = GetParam();
    RunnerWorld world;
    world.NoRamp();
    for (const float x : stretch.carLanes) world.AddCar({x, 0.75f, kCarsAt});
    if (!std::isnan(stretch.goldLane)) {
        for (int i = 0; i < 5; ++i)
            world.AddGold({stretch.goldLane, 1.0f, kCarsAt - 16.0f + 3.5f * static_cast<float>(i)});
    }
    runner_test::DeathCounter deaths;
    world.HandToBot();
    world.RunFor(3.0);
    ASSERT_TRUE(world.Shown("hudCanvas")) << "the bot pressed Play";
    while (world.playerObject().position().z < kCarsAt + 10.0f && world.time().time < 12.0) world.Frames(1);

    EXPECT_EQ(deaths.count(), 0);
    EXPECT_GT(world.playerObject().position().z, kCarsAt + 10.0f) << "past the cars";
    EXPECT_FLOAT_EQ(world.playerObject().position().x, stretch.wayThrough);
    EXPECT_EQ(world.coins().coins, stretch.coins);
}

INSTANTIATE_TEST_SUITE_P(
    Stretches, RunnerBotStretch,
    ::testing::Values(
        Stretch{"CarInTheMiddleGoldOnTheLeft", {0.0f}, -4.0f, -4.0f, 5},
        Stretch{"CarInTheMiddleGoldOnTheRight", {0.0f}, 4.0f, 4.0f, 5},
        Stretch{"AWallOfCarsOpenOnlyAtTheFarLeft", {-4.0f, 0.0f, 4.0f, 8.0f}, kNoGold, -8.0f, 0},
        Stretch{"AWallOfCarsOpenOnlyAtTheFarRight", {-8.0f, -4.0f, 0.0f, 4.0f}, kNoGold, 8.0f, 0}),
    [](const ::testing::TestParamInfo<Stretch>& info) { return std::string(info.param.name); });

// After a crash the bot reads the results and presses Restart, which starts the next run at once.
TEST(RunnerBot, RestartsAfterACrashAndRunsAgain) {
    RunnerWorld world(RunnerWorld::kRoad);
    world.StartRun();  // and no swipe: the first row of cars blocks the middle lane
    world.RunFor(10.0);
    ASSERT_TRUE(world.Shown("gameOverCanvas"));
    const auto loads = world.engine().SceneLoads();
    world.HandToBot();
    world.RunFor(1.5);
    EXPECT_EQ(world.engine().SceneLoads(), loads + 1) << "Restart pressed";
    EXPECT_TRUE(world.Shown("hudCanvas"));
    EXPECT_FALSE(world.Shown("startCanvas"));
    EXPECT_FALSE(world.Shown("gameOverCanvas"));
}

// The bot looks through the characters, but the player's remembered choice is the one it plays
// and the one still remembered after it.
TEST(RunnerBot, LeavesThePlayersRememberedCharacterAsItWas) {
    constexpr const char* kChoice = platform::runner_template::CharacterManager::kChoiceKey;
    bool browsed = false;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        RunnerWorld world;
        world.engine().prefs().SetInt(kChoice, 2);
        world.engine().LoadScene(std::string_view(RunnerWorld::kBare));
        world.Frames(2);
        world.HandToBot(seed);
        for (int frame = 0; frame < 300 && !world.Shown("hudCanvas"); ++frame) {
            world.Frames(1);
            browsed = browsed || world.characters().currentCharacter != 2;
        }
        ASSERT_TRUE(world.Shown("hudCanvas")) << "seed " << seed;
        EXPECT_EQ(world.engine().prefs().GetInt(kChoice), 2) << "seed " << seed;
        EXPECT_EQ(world.characters().currentCharacter, 2) << "seed " << seed;
    }
    EXPECT_TRUE(browsed) << "it does look through them";
}

namespace {

// The runner as the program plays it with --autoplay: headless, 60 frames a second, a fixed seed,
// the prefs in a file of the test's own.
class RunnerAutoplayTest : public ::testing::Test {
protected:
    void SetUp() override { app::RegisterPack(registry); }

    std::vector<std::string> Run(const std::string& script, int seed = 5) {
        const headless_run::Trace trace =
            headless_run::Run(registry,
                              {"--autoplay", "--scene", "runner", "--seed", std::to_string(seed), "--prefs",
                               (dir / "prefs").string()},
                              script, dir);
        EXPECT_EQ(trace.status, 0) << trace.errors;
        return trace.lines;
    }

    headless_run::TestDirectory dir{"runner_autoplay"};
    engine::SceneRegistry registry;
};

using headless_run::Contains;

std::string Active(const std::string& path, bool active) {
    return std::string(R"({"path":")") + path + R"(","active":)" + (active ? "true" : "false");
}

// The number a text of the dump starts with, e.g. 1650 for "1650 m"; -1 when there is none.
int NumberIn(const std::string& dump, const std::string& path) {
    const std::size_t object = dump.find(R"({"path":")" + path + R"(")");
    const std::size_t text = dump.find(R"("text":")", object);
    if (object == std::string::npos || text == std::string::npos) return -1;
    return std::stoi(dump.substr(text + 8));
}

}  // namespace

// The goal: a whole minute of running without a crash, picking up gold on the way. Play is pressed
// within the first three seconds, so the run has lasted at least 60 s by the second snapshot.
TEST_F(RunnerAutoplayTest, TheBotRunsAMinuteWithoutACrash) {
    const std::vector<std::string> lines = Run("wait 3s\ndump\nwait 60s\ndump\n");
    std::vector<std::string> dumps;
    int loads = 0;
    for (const std::string& line : lines) {
        if (Contains(line, R"("dump":)")) {
            dumps.push_back(line);
        } else if (Contains(line, R"("scene":"runner","index")")) {
            ++loads;
        }
    }
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_TRUE(Contains(dumps[0], Active("hudCanvas", true))) << "running";
    const std::string& minute = dumps[1];
    EXPECT_EQ(loads, 1) << "never restarted";
    EXPECT_TRUE(Contains(minute, Active("hudCanvas", true)));
    EXPECT_TRUE(Contains(minute, Active("gameOverCanvas", false)));
    EXPECT_FALSE(Contains(minute, R"("RunnerBest")")) << "no run has ended";
    EXPECT_GT(NumberIn(minute, "hudCanvas/distanceText"), 1500) << "a minute at the cruising speed";
    EXPECT_GT(NumberIn(minute, "hudCanvas/coinsText"), 20) << "and gold on the way";
}

namespace {

class RunnerAutoplaySeed : public RunnerAutoplayTest, public ::testing::WithParamInterface<int> {};

}  // namespace

// However hard the traffic gets, it leaves a way through that the bot, which sees it all, finds:
// twenty minutes, some 33 km, without a crash.
TEST_P(RunnerAutoplaySeed, TheBotRunsTwentyMinutesWithoutACrash) {
    const std::vector<std::string> lines = Run("wait 1203s\ndump\n", GetParam());
    int loads = 0;
    std::string last;
    for (const std::string& line : lines) {
        if (Contains(line, R"("dump":)")) {
            last = line;
        } else if (Contains(line, R"("scene":"runner","index")")) {
            ++loads;
        }
    }
    EXPECT_EQ(loads, 1) << "never restarted";
    EXPECT_TRUE(Contains(last, Active("hudCanvas", true)));
    EXPECT_GT(NumberIn(last, "hudCanvas/distanceText"), 30000);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RunnerAutoplaySeed, ::testing::Range(1, 6));
