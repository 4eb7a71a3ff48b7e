#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/core/scene_registry.h"
#include "fighter/bot.h"
#include "fighter_world.h"
#include "tests/headless_run.h"

namespace {

// One enemy flying in alone from a direction, at a speed, while the fighter has turned for some
// frames: the bot is to bring a glove round to meet it.
struct Approach {
    float degrees;
    float velocity;  // the enemy's speed factor: 27 at the start of a match, 45 at its fastest
    int framesTurnedBefore;
};

const std::vector<Approach> kApproaches = {
    {0.0f, 27.0f, 0},   {45.0f, 27.0f, 11},  {90.0f, 27.0f, 23},  {135.0f, 27.0f, 37},
    {180.0f, 27.0f, 5}, {225.0f, 27.0f, 50}, {270.0f, 27.0f, 17}, {315.0f, 27.0f, 29},
    {20.0f, 45.0f, 0},  {100.0f, 45.0f, 13}, {200.0f, 45.0f, 31}, {290.0f, 45.0f, 44},
};

// Where enemies come into view on the 1280x720 screen's short side.
constexpr float kReleaseDistance = 7.0f;

TEST(FighterBot, AGloveMeetsALoneEnemyFromAnyDirectionWithATapOrTwo) {
    for (const Approach& approach : kApproaches) {
        SCOPED_TRACE(testing::Message() << approach.degrees << " degrees at " << approach.velocity);
        FighterWorld world;
        world.StartQuietMatch();
        fighter::FighterBot bot;
        engine::Random random(7);
        auto frame = [&] {
            bot.Play(world.scene(), world.input(), random);
            world.Frames(1);
        };
        for (int i = 0; i < approach.framesTurnedBefore; ++i) frame();
        const float radians = approach.degrees * 0.017453292f;
        engine::GameObject& released =
            world.Release({kReleaseDistance * std::cos(radians), kReleaseDistance * std::sin(radians), 0.0f});
        released.GetComponent<fighter::Enemy>()->velocity = approach.velocity;
        const engine::Ref<engine::GameObject> enemy(released);

        int taps = 0;
        for (int i = 0; i < 240 && enemy; ++i) {
            const float turn = world.fighter().rotSpeed;
            frame();
            if (world.fighter().rotSpeed != turn) ++taps;
        }
        EXPECT_FALSE(enemy) << "the enemy died within four seconds";
        EXPECT_EQ(world.TextOf("currentScore").text, "1") << "on a glove";
        EXPECT_TRUE(world.Shown("character")) << "not on the body";
        EXPECT_LE(taps, 2) << "as a player taps, not in a flurry";
    }
}

// The bot plays the pack's fighter through the headless runner, with the prefs store in a file of
// a temporary directory; each run's trace has a dump every half second.
class FighterBotHeadless : public ::testing::Test {
protected:
    void SetUp() override { app::RegisterPack(registry); }

    struct Dump {
        double time = 0.0;
        int score = -1;  // the score shown during play
        bool playing = false;
        bool ended = false;
        std::string scene;
    };

    std::vector<Dump> Run(const std::string& script, const std::vector<std::string>& screen, int seed) {
        std::vector<std::string> options = {"--autoplay",
                                            "--scene",
                                            "fighter",
                                            "--seed",
                                            std::to_string(seed),
                                            "--prefs",
                                            (dir / "prefs").string()};
        options.insert(options.end(), screen.begin(), screen.end());
        const headless_run::Trace trace = headless_run::Run(registry, options, script, dir);
        EXPECT_EQ(trace.status, 0) << trace.errors;
        std::vector<Dump> dumps;
        for (const std::string& line : trace.lines) {
            EXPECT_EQ(line.find(R"("level":"error")"), std::string::npos) << line;
            if (line.find(R"("scene":"launcher")") != std::string::npos) launcherSeen = true;
            if (line.find(R"("scene":"fighter","index":0})") != std::string::npos) fighterLoads += 1;
            if (line.find(R"("dump":)") != std::string::npos) dumps.push_back(Read(line));
        }
        return dumps;
    }

    static std::string Record(const std::string& dump, const std::string& path) {
        return headless_run::ObjectRecord(dump, path);
    }
    static bool Active(const std::string& dump, const std::string& path) {
        return Record(dump, path).find(R"("active":true)") != std::string::npos;
    }
    static Dump Read(const std::string& line) {
        Dump dump;
        const std::size_t time = line.find(R"("time":)");
        dump.time = std::stod(line.substr(time + 7));
        const std::string score = Record(line, "scoreCanvas/currentScore");
        const std::size_t text = score.find(R"("text":")");
        if (text != std::string::npos && std::isdigit(static_cast<unsigned char>(score[text + 8])))
            dump.score = std::stoi(score.substr(text + 8));
        dump.playing = Active(line, "character/fighter");
        dump.ended = Active(line, "gameOverCanvas");
        const std::size_t scene = line.find(R"("scene":")");
        dump.scene = line.substr(scene + 9, line.find('"', scene + 9) - scene - 9);
        return dump;
    }

    headless_run::TestDirectory dir{"fighter_bot"};
    engine::SceneRegistry registry;
    bool launcherSeen = false;
    int fighterLoads = 0;  // scene loads, not dumps
};

// Within twenty seconds of the game, the start screen included, in one match: some 14 s is what
// meeting every enemy as it comes takes.
TEST_F(FighterBotHeadless, ScoresTenInAMatchWithinTwentySecondsOnAnyScreen) {
    constexpr double kGoalSeconds = 20.0;
    const std::vector<std::vector<std::string>> screens = {
        {}, {"--screen", "720x1280", "--mobile"}, {"--screen", "2400x1080"}};
    for (const int seed : {1, 2, 3}) {
        for (const auto& screen : screens) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (screen.empty() ? "" : " " + screen[1]));
            const std::vector<Dump> dumps = Run(headless_run::DumpsEvery(30, 60), screen, seed);
            std::optional<double> reached;
            for (const Dump& dump : dumps) {
                EXPECT_FALSE(dump.ended) << "at " << dump.time << " s";
                if (!reached && dump.score >= 10) reached = dump.time;
            }
            ASSERT_TRUE(reached.has_value());
            EXPECT_LE(*reached, kGoalSeconds);
            EXPECT_EQ(fighterLoads, 1);
            EXPECT_FALSE(launcherSeen) << "it never meets the back button";
            fighterLoads = 0;
        }
    }
}

// A match that ends (here by the end-of-match control) is followed by Restart and Play, and the
// bot scores again in the new match.
TEST_F(FighterBotHeadless, PressesRestartOnTheEndScreenAndPlaysOn) {
    const std::vector<Dump> dumps =
        Run("wait 300\ncall Manager.CallGameOver\nwait 90\ndump\n" + headless_run::DumpsEvery(30, 20), {}, 4);
    ASSERT_EQ(dumps.size(), 22u);
    EXPECT_TRUE(dumps[0].ended) << "the end screen, looked at for a moment";
    EXPECT_EQ(fighterLoads, 2) << "Restart loads the fighter again";
    EXPECT_FALSE(launcherSeen);
    const Dump& last = dumps.back();
    EXPECT_EQ(last.scene, "fighter");
    EXPECT_TRUE(last.playing) << "Play was pressed in the new match";
    EXPECT_GE(last.score, 3);
}

}  // namespace
