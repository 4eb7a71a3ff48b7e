#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pack.h"
#include "duels/boxing/bot.h"
#include "duels/gangster/bot.h"
#include "duels/gangster/bullet.h"
#include "duels/match_manager.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_registry.h"
#include "tests/headless_run.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One of the pack's duels, played by its own bot frame by frame, with the match begun.
class DuelWorld {
public:
    explicit DuelWorld(const std::string& duel) {
        app::RegisterPack(registry_);
        engine_ = std::make_unique<engine::Engine>(registry_);
        engine_->SetInterfaceHandler(&interface_);
        engine_->LoadSceneNow(duel);
        scene().FindObjectOfType<duels::MatchManager>()->StartGame();
    }
    engine::Scene& scene() { return *engine_->activeScene(); }
    engine::Input& input() { return engine_->input(); }
    engine::GameObject& Object(const std::string& path) { return *scene().Find(path); }
    int Score(const char* key) { return engine_->prefs().GetInt(key); }
    // Frames of play without the bot.
    void Rock(int frames) {
        for (int i = 0; i < frames; ++i) engine_->RunFrame(kFrame);
    }
    // A frame of play, the bot's input first.
    void Frames(engine::Bot& bot, int count) {
        for (int i = 0; i < count; ++i) {
            bot.Play(scene(), engine_->input(), random_);
            engine_->RunFrame(kFrame);
        }
    }

private:
    engine::SceneRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
    engine::InterfaceEvents interface_;
    engine::Random random_{7};
};

// The point is the bot's, whatever the phase of the boxers' rocking, some four seconds long, when it
// takes over.
TEST(BoxerBot, WinsThePointFromTheOpeningPlacesWhateverTheRocking) {
    for (int rocked = 0; rocked < 240; rocked += 20) {
        SCOPED_TRACE(testing::Message() << "after " << rocked << " frames of rocking");
        DuelWorld world("boxing");
        world.Rock(rocked);
        duels::boxing::BoxerBot bot;
        for (int frame = 0; frame < 600 && world.Score("LoadCount") == 0; ++frame) world.Frames(bot, 1);
        EXPECT_EQ(world.Score("Score1"), 1) << "within ten seconds";
        EXPECT_EQ(world.Score("Score2"), 0);
    }
}

// A player who taps at random, without looking: a jump now and then, at any lean.
class RandomTapper {
public:
    explicit RandomTapper(unsigned seed) : random_(seed) {}
    void Play(engine::Input& input, double now) {
        if (now < nextTap_) return;
        input.QueueKey(engine::Key::Space, true);
        input.QueueKey(engine::Key::Space, false);
        nextTap_ = now + random_.Range(0.15f, 1.2f);
    }

private:
    engine::Random random_;
    double nextTap_ = 0.0;
};

// The computer's boxer never jumps, but its rocking reaches: a mistimed jump lands the player on
// its glove. Tapping at random wins at most about half of the matches.
TEST(BoxingComputer, PunishesRandomTapping) {
    constexpr int kMatches = 24;
    int won = 0;
    int decided = 0;
    for (int seed = 1; seed <= kMatches; ++seed) {
        DuelWorld world("boxing");
        RandomTapper tapper(static_cast<unsigned>(seed));
        const auto over = [&] {
            return world.Score("Score1") >= duels::kMatchPoints ||
                   world.Score("Score2") >= duels::kMatchPoints;
        };
        for (int frame = 0; frame < 60 * 600 && !over(); ++frame) {
            tapper.Play(world.input(), frame * kFrame);
            world.Rock(1);
        }
        decided += over() ? 1 : 0;
        won += world.Score("Score1") >= duels::kMatchPoints ? 1 : 0;
    }
    // A random tapper and a computer that never jumps can circle each other for long: nearly every
    // match ends within ten minutes (how many varies with the platform's float arithmetic).
    EXPECT_GE(decided, kMatches - 4) << "nearly every match ends within ten minutes";
    EXPECT_LE(won, decided / 2 + 2) << "about half at most";
    EXPECT_GE(won, 1) << "but the computer is not out of reach";
}

// The arm turns one way only: pointing just short of the other, it needs a nudge; just past it, a
// whole turn. From any of them, and with the other nearer or further, the point is the bot's.
TEST(GunmanBot, SwingsTheGunRoundToTheOtherAndKnocksItOffTheStreet) {
    struct Start {
        float armDegrees;
        float otherX;
    };
    for (const Start start : {Start{340.0f, 4.5f}, Start{0.0f, 4.5f}, Start{10.0f, 4.5f}, Start{90.0f, 4.5f},
                              Start{200.0f, 4.5f}, Start{340.0f, 1.0f}, Start{340.0f, 7.0f}}) {
        SCOPED_TRACE(testing::Message()
                     << "the arm at " << start.armDegrees << ", the other at " << start.otherX);
        DuelWorld world("gangster");
        world.Object("gunman1/arm").SetEulerAngles({0.0f, 0.0f, start.armDegrees});
        engine::GameObject& other = world.Object("gunman2");
        other.SetPosition({start.otherX, other.position().y, 0.0f});
        duels::gangster::GunmanBot bot;
        for (int frame = 0; frame < 600 && world.Score("LoadCount") == 0; ++frame) world.Frames(bot, 1);
        EXPECT_EQ(world.Score("Score1"), 1) << "within ten seconds";
        EXPECT_EQ(world.Score("Score2"), 0);
    }
}

// The gunman, with no one to aim at, stands still until a bullet comes: a hop lifts its feet over a
// bullet at their height; one at its chest it cannot get out of the way of, and it stays put.
TEST(GunmanBot, HopsOverABulletAtItsFeetAndOnlyThere) {
    struct Shot {
        float height;  // of the bullet's middle above the gunman's soles
        bool hops;
    };
    for (const Shot shot : {Shot{0.0f, true}, Shot{0.12f, true}, Shot{0.6f, false}, Shot{1.3f, false}}) {
        SCOPED_TRACE(testing::Message() << "a bullet at " << shot.height);
        DuelWorld world("gangster");
        world.Object("gunman2").SetActive(false);
        duels::gangster::GunmanBot bot;
        world.Frames(bot, 60);
        const engine::Vector3 soles = world.Object("gunman1/shoe").position();
        engine::GameObject& bullet = world.Object("gunman2Bullet1");
        bullet.SetPosition({soles.x + 10.0f, soles.y + shot.height, 0.0f});
        auto& flight = *bullet.GetComponent<duels::gangster::Bullet>();
        flight.direction = {-1.0f, 0.0f, 0.0f};
        flight.speed = 0.5f;
        float highest = soles.y;
        for (int frame = 0; frame < 45; ++frame) {
            world.Frames(bot, 1);
            highest = std::max(highest, world.Object("gunman1/shoe").position().y);
        }
        ASSERT_LT(bullet.position().x, soles.x - 2.0f) << "the bullet went by";
        EXPECT_EQ(highest > soles.y + 0.2f, shot.hops);
        const bool bled = world.Object("gunman1Blood").position().y > soles.y - 5.0f;
        EXPECT_EQ(bled, !shot.hops) << "a hop clears the bullet";
    }
}

// What a dump of the trace shows of a duel.
struct Dump {
    double time = 0.0;
    int score1 = 0;  // the stored match
    int score2 = 0;
    bool startScreen = false;
    bool inPlay = false;
    bool endScreen = false;
    std::string winner;
};

// The bots play the pack's duels through the headless runner, with the prefs store in a file of a
// temporary directory; each run's trace has a dump every quarter of a second.
class DuelBotHeadless : public ::testing::Test {
protected:
    void SetUp() override { app::RegisterPack(registry); }

    std::vector<Dump> Run(const std::string& duel, double seconds, const std::vector<std::string>& screen,
                          int seed) {
        const std::string script = headless_run::DumpsEvery(15, static_cast<int>(seconds * 4.0));
        std::filesystem::remove(dir / "prefs");
        std::vector<std::string> options = {"--autoplay",
                                            "--scene",
                                            duel,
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
            EXPECT_EQ(line.find(R"("scene":"launcher")"), std::string::npos)
                << "it never meets the back button";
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
    static int Stored(const std::string& dump, const std::string& key) {
        const std::size_t prefs = dump.find(R"("prefs":{)");
        const std::size_t at = dump.find('"' + key + R"(":)", prefs);
        if (at == std::string::npos || at > dump.find('}', prefs)) return 0;
        return std::stoi(dump.substr(at + key.size() + 3));
    }
    static Dump Read(const std::string& line) {
        Dump dump;
        dump.time = std::stod(line.substr(line.find(R"("time":)") + 7));
        dump.score1 = Stored(line, "Score1");
        dump.score2 = Stored(line, "Score2");
        dump.startScreen = Active(line, "playCanvas");
        dump.inPlay = Active(line, "gameCanvas");
        dump.endScreen = Active(line, "endCanvas");
        const std::string winner = Record(line, "endCanvas/panel/winnerText");
        const std::size_t text = winner.find(R"("text":")");
        if (text != std::string::npos)
            dump.winner = winner.substr(text + 8, winner.find('"', text + 8) - text - 8);
        return dump;
    }

    headless_run::TestDirectory dir{"duels_bot"};
    engine::SceneRegistry registry;
};

struct Goal {
    const char* duel;
    double seconds;  // of the game, the start screen included, by which the bot has won a point
};

// The first point of the match is the bot's, on a desktop or on a phone held either way: the
// boxer, whose leap and hop take some 4 s, within 8 s; the gunman, who pushes the other off the
// street in some 3 s, within 6 s.
TEST_F(DuelBotHeadless, WinsTheFirstMatchPointWithinTheStatedTimeOnAnyScreen) {
    const std::vector<std::vector<std::string>> screens = {
        {}, {"--screen", "720x1280", "--mobile"}, {"--screen", "2400x1080", "--mobile"}};
    for (const Goal goal : {Goal{"boxing", 8.0}, Goal{"gangster", 6.0}}) {
        for (const int seed : {1, 2}) {
            for (const auto& screen : screens) {
                SCOPED_TRACE(testing::Message()
                             << goal.duel << ", seed " << seed << (screen.empty() ? "" : ", " + screen[1]));
                const std::vector<Dump> dumps = Run(goal.duel, goal.seconds, screen, seed);
                const auto won =
                    std::find_if(dumps.begin(), dumps.end(), [](const Dump& d) { return d.score1 > 0; });
                ASSERT_NE(won, dumps.end()) << "a point within " << goal.seconds << " s";
                EXPECT_EQ(won->score2, 0) << "the first point is the bot's";
            }
        }
    }
}

// A whole match is won, against a computer that wins points too; the winner stays in view a moment
// before "Play again", and Play starts a new match, in which the bot wins again.
TEST_F(DuelBotHeadless, WinsTheMatchLooksAtTheWinnerAndPlaysAgain) {
    for (const char* duel : {"boxing", "gangster"}) {
        SCOPED_TRACE(duel);
        const std::vector<Dump> dumps = Run(duel, 150.0, {}, 3);
        const auto end = std::find_if(dumps.begin(), dumps.end(), [](const Dump& d) { return d.endScreen; });
        ASSERT_NE(end, dumps.end()) << "a match ended within two minutes and a half";
        EXPECT_EQ(end->winner, "You Won!");
        EXPECT_EQ(end->score1, duels::kMatchPoints);
        EXPECT_LT(end->score2, end->score1);
        EXPECT_TRUE(std::next(end)->endScreen) << "the winner is looked at for a moment";
        const auto start = std::find_if(end, dumps.end(), [](const Dump& d) { return d.startScreen; });
        ASSERT_NE(start, dumps.end()) << "Play again";
        EXPECT_EQ(start->score1 + start->score2, 0) << "a new match";
        // A dump may fall between a point's reload and the first frame of the reloaded scene, before
        // it shows a screen.
        const auto again = std::find_if(start, dumps.end(), [](const Dump& d) {
            return d.score1 > 0 && (d.inPlay || d.startScreen || d.endScreen);
        });
        ASSERT_NE(again, dumps.end()) << "Play, and a point in the new match";
        EXPECT_TRUE(again->inPlay);
    }
}

}  // namespace
