#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pack.h"
#include "archer_fixtures.h"
#include "engine/components/interface_events.h"
#include "engine/components/renderers.h"
#include "engine/core/engine.h"
#include "engine/play/autoplay.h"
#include "tests/headless_run.h"

// The duel played by its bot, which sees the scene as a player does and gives only a player's
// input: through the headless runner with --autoplay and a fixed seed, read back from the trace.
namespace archer_test {
namespace {

constexpr int kFramesPerSecond = 60;

struct Trace {
    int status = 0;
    std::string errors;
    std::vector<std::string> lines;

    // The frame the scene was loaded at, or -1.
    long LoadOf(const std::string& scene) const {
        const std::string mark = "\"scene\":\"" + scene + "\",\"index\"";
        for (const std::string& line : lines) {
            if (line.find(mark) == std::string::npos || line.find("\"dump\"") != std::string::npos) continue;
            long frame = -1;
            std::sscanf(line.c_str(), "{\"frame\":%ld", &frame);
            return frame;
        }
        return -1;
    }
    std::vector<std::string> DumpsOf(const std::string& scene) const {
        return headless_run::Matching(lines, R"("dump":{"scene":")" + scene + "\"");
    }
    bool Has(const std::string& part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

// An object's entry in a dump: {"path":"...",...}.
std::string Entry(const std::string& dump, const std::string& path) {
    return headless_run::ObjectRecord(dump, path);
}

using headless_run::Contains;

class ArcherBotRun : public ::testing::Test {
protected:
    headless_run::TestDirectory dir{"archer_bot"};
    engine::SceneRegistry registry;

    void SetUp() override { app::RegisterPack(registry); }

    // `seconds` of play with a snapshot every second.
    Trace Autoplay(const std::string& scene, const std::string& screen, bool mobile, int seconds) {
        const std::string script = headless_run::DumpsEvery(kFramesPerSecond, seconds);
        std::vector<std::string> options = {"--autoplay", "--seed",  "7",
                                            "--scene",    scene,     "--screen",
                                            screen,       "--prefs", (dir / "prefs").string()};
        if (mobile) options.push_back("--mobile");
        headless_run::Trace run = headless_run::Run(registry, options, script, dir);
        return {run.status, std::move(run.errors), std::move(run.lines)};
    }
};

struct Level {
    const char* scene;
    const char* screen;
    bool mobile;  // played with the on-screen buttons, the keys do nothing
    const char* next;
    int withinSeconds;
};

// On a desktop with the keys and on a phone with the hold and jump buttons, the bot shoots the
// enemy down from where it shows on the screen, dodging its arrows, and takes the level's way to
// the exit: on the first level up on the rising platform to the plateau.
TEST_F(ArcherBotRun, KillsTheEnemyAndReachesTheExitInTime) {
    const std::vector<Level> levels = {
        {"archer", "1280x720", false, "archer2", 25},
        {"archer", "720x1280", true, "archer2", 25},
        {"archer", "2400x1080", false, "archer2", 25},
        {"archer2", "1280x720", false, "launcher", 25},
    };
    for (const Level& level : levels) {
        SCOPED_TRACE(testing::Message()
                     << level.scene << " at " << level.screen << (level.mobile ? " on a phone" : ""));
        const Trace trace = Autoplay(level.scene, level.screen, level.mobile, level.withinSeconds + 2);
        ASSERT_EQ(trace.status, 0) << trace.errors;

        const long exitFrame = trace.LoadOf(level.next);
        ASSERT_GT(exitFrame, 0) << "the level's exit was never reached";
        EXPECT_LE(exitFrame, level.withinSeconds * kFramesPerSecond);

        const std::vector<std::string> dumps = trace.DumpsOf(level.scene);
        ASSERT_FALSE(dumps.empty());
        const std::string& last = dumps.back();
        EXPECT_TRUE(Contains(Entry(last, "enemy"), R"("color":[1,0,0,1])")) << "the enemy is down";
        EXPECT_TRUE(Contains(Entry(last, "enemy/bow"), R"("active":false)"));
        EXPECT_FALSE(Contains(Entry(last, "inGameCanvas_PC/displayNumArrows_PC"), R"("text":"Arrows: 15")"))
            << "it shot its arrows";
        EXPECT_FALSE(
            Contains(Entry(last, "inGameCanvas_Mobile/displayNumArrows_Mobile"), R"("text":"Arrows: 15")"));
        for (const std::string& dump : dumps) {
            EXPECT_TRUE(Contains(Entry(dump, "gameOverCanvas"), R"("active":false)"))
                << "the archer never fell";
        }
        EXPECT_FALSE(trace.Has(R"("level":"error")"));
    }
}

struct Moment {
    const char* name;
    std::function<bool(const Scene&)> reached;
};

// The aiming line shows from the press to the pointer while the bow is drawn.
bool DrawingTheBow(const Scene& scene) {
    const GameObject* line = scene.Find("bow/line");
    if (!line) return false;
    const auto& renderer = *line->GetComponent<engine::LineRenderer>();
    return renderer.enabled() && renderer.positionCount() == 2;
}

// The bot's archer shot down, whether running (on a phone, with a finger on a hold button) or with
// the bow drawn: on the game-over screen the bot presses Restart and plays the level again.
TEST(ArcherBot, PressesRestartOnTheGameOverScreen) {
    const std::vector<Moment> moments = {
        {"running", [](const Scene& scene) { return scene.Find("player")->position().x > 2.0f; }},
        {"drawing the bow", DrawingTheBow},
    };
    for (const bool mobile : {false, true}) {
        for (const Moment& moment : moments) {
            SCOPED_TRACE(testing::Message() << moment.name << (mobile ? " on a phone" : " at a keyboard"));
            engine::SceneRegistry registry;
            app::RegisterPack(registry);
            engine::Engine engine(registry);
            engine::InterfaceEvents events;
            engine.SetInterfaceHandler(&events);
            engine.input().SetMobilePlatform(mobile);
            std::vector<std::string> log;
            engine.log().SetSink([&log](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
            engine::Autoplay autoplay(engine, nullptr, 7);
            engine.SetInputSource(&autoplay);
            const auto frame = [&engine] { engine.RunFrame(1.0f / kFramesPerSecond); };
            engine.LoadSceneNow("archer");
            for (int i = 0; i < 10 * kFramesPerSecond && !moment.reached(*engine.activeScene()); ++i) frame();
            ASSERT_TRUE(moment.reached(*engine.activeScene()));
            auto& health = *engine.activeScene()->Find("player")->GetComponent<archer::HealthSystem>();
            health.OnHeadDamage();
            health.OnHeadDamage();
            for (int i = 0; i < 2 * kFramesPerSecond; ++i) frame();

            EXPECT_EQ(log, std::vector<std::string>{"Restarts"});
            const Scene& scene = *engine.activeScene();
            EXPECT_EQ(scene.name(), "archer");
            ASSERT_NE(scene.Find("player"), nullptr) << "the level started over";
            EXPECT_FALSE(scene.FindIncludingInactive("gameOverCanvas")->ActiveSelf());
            EXPECT_GT(scene.Find("player")->position().x, 1.0f) << "and the bot plays it";
        }
    }
}

}  // namespace
}  // namespace archer_test
