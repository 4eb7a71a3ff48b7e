#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/components/ui.h"
#include "engine/physics/rigidbody2d.h"
#include "linedefence/bot.h"
#include "linedefence/creator.h"
#include "linedefence/enemy_moviment.h"
#include "scene_world.h"
#include "tests/headless_run.h"

namespace {

constexpr int kStartingBudget = 600;
constexpr int kLineReward = 200;

// The pack's scene played by the bot, a frame at a time, from the full starting budget: a reward
// left pending by an earlier game is dropped.
class BotInScene {
public:
    BotInScene() {
        linedefence::Creator::isAddingLine = false;
        world.Start();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            bot.Play(world.scene(), world.engine().input(), random);
            world.Frames(1);
        }
    }
    int Score() {
        return std::stoi(world.scene().Find("gameplayCanvas/showScore")->GetComponent<engine::Text>()->text);
    }
    // Units of the budget drawn away so far.
    int Spent() { return kStartingBudget + kLineReward * Score() - world.creator().maxPoints; }

    SceneWorld world;
    linedefence::LineBot bot;
    engine::Random random{5};
};

// The first enemy, sent off from the centre in a direction at a common speed, runs into the bot's
// stroke and stands still until it is removed: a point, for a stroke or two of the budget.
TEST(LineBot, StopsTheFirstEnemyWhereverItRunsWithAStrokeOrTwo) {
    for (const float degrees : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, 200.0f, 270.0f, 315.0f}) {
        SCOPED_TRACE(testing::Message() << degrees << " degrees");
        BotInScene play;
        auto* first = play.world.scene().FindObjectOfType<linedefence::EnemyMoviment>();
        ASSERT_NE(first, nullptr);
        const float radians = degrees * 0.017453292f;
        first->GetComponent<engine::Rigidbody2D>()->SetVelocity(
            {2.5f * std::cos(radians), 2.5f * std::sin(radians)});
        const engine::Ref<engine::GameObject> enemy(first->gameObject());
        int spentBeforeRemoval = 0;
        for (int frame = 0; frame < 180 && enemy; ++frame) {
            spentBeforeRemoval = play.Spent();
            play.Frames(1);
        }
        EXPECT_FALSE(enemy) << "removed within three seconds";
        EXPECT_GE(play.Score(), 1);
        EXPECT_GT(spentBeforeRemoval, 0);
        EXPECT_LE(spentBeforeRemoval, 14) << "a stroke is a press and six moves";
    }
}

// Drawing the last units would end the game: with too few left for a stroke and some to spare,
// the bot draws nothing.
TEST(LineBot, KeepsTheLastOfTheBudget) {
    for (const int budget : {5, 16}) {
        SCOPED_TRACE(testing::Message() << "a budget of " << budget);
        BotInScene play;
        play.world.creator().maxPoints = budget;
        play.Frames(300);
        EXPECT_EQ(play.world.creator().maxPoints, budget);
        EXPECT_FALSE(play.world.manager().isGameOver);
    }
}

// The bot plays the pack's line defence through the headless runner, with the prefs store in a
// file of a temporary directory.
class LineBotHeadless : public ::testing::Test {
protected:
    void SetUp() override { app::RegisterPack(registry); }

    struct Dump {
        double time = 0.0;
        int score = -1;  // as the game shows it during play
        bool ended = false;
        int best = -1;       // the high score kept in the prefs store
        std::string reason;  // "The time is over!" once the clock ended a game, else empty
        std::string scene;
    };

    std::vector<Dump> Run(const std::string& script, const std::vector<std::string>& screen, int seed) {
        std::vector<std::string> options = {
            "--autoplay",         "--scene", "linedefence",           "--seed",
            std::to_string(seed), "--prefs", (dir / "prefs").string()};
        options.insert(options.end(), screen.begin(), screen.end());
        const headless_run::Trace trace = headless_run::Run(registry, options, script, dir);
        EXPECT_EQ(trace.status, 0) << trace.errors;
        std::vector<Dump> dumps;
        for (const std::string& line : trace.lines) {
            EXPECT_EQ(line.find(R"("level":"error")"), std::string::npos) << line;
            if (line.find(R"("scene":"launcher")") != std::string::npos) launcherSeen = true;
            if (line.find(R"("scene":"linedefence","index":1})") != std::string::npos) gameLoads += 1;
            if (line.find(R"("dump":)") != std::string::npos) dumps.push_back(Read(line));
        }
        return dumps;
    }

    static std::string Record(const std::string& dump, const std::string& path) {
        return headless_run::ObjectRecord(dump, path);
    }
    static Dump Read(const std::string& line) {
        Dump dump;
        dump.time = std::stod(line.substr(line.find(R"("time":)") + 7));
        const std::string score = Record(line, "gameplayCanvas/showScore");
        const std::size_t text = score.find(R"("text":")");
        if (text != std::string::npos) dump.score = std::stoi(score.substr(text + 8));
        dump.ended = Record(line, "gameOverCanvas").find(R"("active":true)") != std::string::npos;
        const std::size_t best = line.find(R"("highscore":)");
        if (best != std::string::npos) dump.best = std::stoi(line.substr(best + 12));
        if (Record(line, "gameOverCanvas/panel/gameOverText").find("The time is over!") != std::string::npos)
            dump.reason = "The time is over!";
        const std::size_t scene = line.find(R"("scene":")");
        dump.scene = line.substr(scene + 9, line.find('"', scene + 9) - scene - 9);
        return dump;
    }

    headless_run::TestDirectory dir{"linedefence_bot"};
    engine::SceneRegistry registry;
    bool launcherSeen = false;
    int gameLoads = 0;  // scene loads, not dumps
};

// Enemies arrive every 2.5 s: stopping each of the first three as it comes scores 3 in about 8 s.
TEST_F(LineBotHeadless, ScoresThreeWithinTwelveSecondsOnAnyScreen) {
    constexpr double kGoalSeconds = 12.0;
    const std::vector<std::vector<std::string>> screens = {{},
                                                           {"--screen", "720x1280", "--mobile"},
                                                           {"--screen", "1080x2400", "--mobile"},
                                                           {"--screen", "2400x1080"}};
    for (const int seed : {1, 2, 3}) {
        for (const auto& screen : screens) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (screen.empty() ? "" : " " + screen[1]));
            std::optional<double> reached;
            for (const Dump& dump : Run(headless_run::DumpsEvery(30, 40), screen, seed)) {
                EXPECT_FALSE(dump.ended) << "at " << dump.time << " s";
                if (!reached && dump.score >= 3) reached = dump.time;
            }
            ASSERT_TRUE(reached.has_value());
            EXPECT_LE(*reached, kGoalSeconds);
            EXPECT_FALSE(launcherSeen) << "it never meets the back button";
        }
    }
}

// Each stop wins back more time than the interval, and the interval shortens minute by minute: the
// clock never ends a game that the bot keeps up with, the crowd does in the end, and the best kept
// passes 80 within five minutes. The bot then plays again and scores in the new game.
TEST_F(LineBotHeadless, KeepsABestAboveEightyWithinFiveMinutesAndPlaysAgain) {
    for (const int seed : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        gameLoads = 0;
        std::filesystem::remove(dir / "prefs");
        const std::vector<Dump> dumps = Run(headless_run::DumpsEvery(60, 300), {}, seed);
        ASSERT_FALSE(dumps.empty());
        EXPECT_GT(dumps.back().best, 80);
        EXPECT_GE(gameLoads, 2) << "the end, and Play again";
        EXPECT_FALSE(launcherSeen);
        for (const Dump& dump : dumps)
            EXPECT_EQ(dump.reason, "") << "no game ends by the clock, at " << dump.time << " s";
        EXPECT_EQ(dumps.back().scene, "linedefence");
        EXPECT_GE(dumps.back().score, 3) << "in the new game";
    }
}

}  // namespace
