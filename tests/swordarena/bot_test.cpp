#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "pack_world.h"
#include "platform/floating_text/floating_text_display.h"
#include "swordarena/bot.h"
#include "swordarena/bot_sight.h"
#include "swordarena/combo.h"
#include "swordarena/enemy.h"
#include "swordarena/health_tint.h"
#include "tests/headless_run.h"

namespace {

// The bot plays the arena through the headless runner, with the prefs store in a file of a
// temporary directory, at a frame time of 0.1 s, which keeps the run short in the debug and sanitizer
// builds and the fight close to what it is at 60 frames a second. (At some frame times, 0.05 s or
// 0.06 s, the blade comes round onto many knocked enemies again before they have risen clear of it,
// and the second knock sends them over the walls.) The trace has a dump every ten seconds.
class ArenaBotHeadless : public ::testing::Test {
protected:
    static constexpr int kFramesBetweenDumps = 100;

    void SetUp() override { app::RegisterPack(registry); }

    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    struct Dump {
        double time = 0.0;
        float damage = -1.0f;  // as the damage counter reads
        int kills = -1;        // as the kill counter reads
        float x = 0, z = 0;    // the character
        Rect pad, knob;        // the stick's, when shown
    };

    std::vector<Dump> Run(int dumps, int seed, const std::vector<std::string>& screen = {}) {
        const std::string script = headless_run::DumpsEvery(kFramesBetweenDumps, dumps);
        std::vector<std::string> options = {"--autoplay",
                                            "--scene",
                                            "swordarena",
                                            "--dt",
                                            "0.1",
                                            "--seed",
                                            std::to_string(seed),
                                            "--prefs",
                                            (dir / "prefs").string()};
        options.insert(options.end(), screen.begin(), screen.end());
        const headless_run::Trace trace = headless_run::Run(registry, options, script, dir);
        EXPECT_EQ(trace.status, 0) << trace.errors;
        for (const std::string& line : trace.lines) {
            EXPECT_FALSE(headless_run::Contains(line, R"("level":"error")")) << line;
            if (headless_run::Contains(line, R"("scene":"launcher")")) launcherSeen = true;
        }
        std::vector<Dump> found;
        for (const std::string& line : headless_run::Matching(trace.lines, R"(,"dump":)"))
            found.push_back(Read(line));
        if (!found.empty()) found.pop_back();  // the runner's own at the end, the same as the script's last
        return found;
    }

    static std::string Field(const std::string& record, const std::string& name, const char* pattern) {
        std::smatch found;
        const std::regex field("\"" + name + "\":" + pattern);
        return std::regex_search(record, found, field) ? found[1].str() : "";
    }
    static std::vector<float> Numbers(const std::string& list) {
        std::vector<float> numbers;
        std::istringstream in(list);
        for (std::string number; std::getline(in, number, ',');) numbers.push_back(std::stof(number));
        return numbers;
    }
    static Rect RectOf(const std::string& dump, const std::string& path) {
        const std::vector<float> r =
            Numbers(Field(headless_run::ObjectRecord(dump, path), "rect", R"(\[([^\]]*)\])"));
        return r.size() == 4 ? Rect{r[0], r[1], r[2], r[3]} : Rect{};
    }
    static Dump Read(const std::string& line) {
        Dump dump;
        dump.time = std::stod(Field(line, "time", "([0-9.]+)"));
        const std::string damage =
            Field(headless_run::ObjectRecord(line, "hud/damage/damageCounter"), "text", R"("([0-9.]+)\")");
        if (!damage.empty()) dump.damage = std::stof(damage);
        const std::string kills =
            Field(headless_run::ObjectRecord(line, "hud/kills/killCounter"), "text", R"("([0-9]+)\")");
        if (!kills.empty()) dump.kills = std::stoi(kills);
        const std::vector<float> at =
            Numbers(Field(headless_run::ObjectRecord(line, "player"), "position", R"(\[([^\]]*)\])"));
        if (at.size() == 3) {
            dump.x = at[0];
            dump.z = at[2];
        }
        dump.pad = RectOf(line, "stickCanvas/stickPad");
        dump.knob = RectOf(line, "stickCanvas/stickPad/stickKnob");
        return dump;
    }

    headless_run::TestDirectory dir{"swordarena_bot"};
    engine::SceneRegistry registry;
    bool launcherSeen = false;
};

class ArenaBotSeeds : public ArenaBotHeadless, public ::testing::WithParamInterface<int> {};

// The fight grows with the crowd. With the game's tuning (1000 health, 15 a hit, half of the hits
// critical at 3.5 times, 15 % missed) and the thick air that keeps a knocked enemy close, the bot
// wears the enemies round it down: a kill shows on the counter within the first minute and dozens
// more follow in the second (some 30 by 60 s and 400 by 120 s here; at 60 frames a second the
// first comes at about 24 s, and hundreds by 60 s).
TEST_P(ArenaBotSeeds, KillsWithinAMinuteAndDozensInTwo) {
    constexpr float kGoalDamage = 300000.0f;
    const std::vector<Dump> dumps = Run(12, GetParam());
    ASSERT_EQ(dumps.size(), 12u);
    EXPECT_NEAR(dumps.back().time, 120.0, 0.01);
    EXPECT_GE(dumps.back().damage, kGoalDamage);
    EXPECT_GE(dumps[5].kills, 1) << "at " << dumps[5].time << " s";
    EXPECT_GE(dumps.back().kills, 30);
    for (std::size_t i = 1; i < dumps.size(); ++i) {
        EXPECT_GT(dumps[i].damage, dumps[i - 1].damage) << "at " << dumps[i].time << " s: the fight goes on";
        EXPECT_LT(std::hypot(dumps[i].x, dumps[i].z), 15.0f)
            << "at " << dumps[i].time << " s: among the crowd round the target";
    }
    EXPECT_FALSE(launcherSeen) << "it never meets the back button";
}

INSTANTIATE_TEST_SUITE_P(SwordArena, ArenaBotSeeds, ::testing::Values(1, 2),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// On a phone the thumb drags the on-screen stick; the character walks into the crowd with it.
TEST_F(ArenaBotHeadless, OnAPhoneWalksWithTheOnScreenStick) {
    const std::vector<Dump> dumps = Run(3, 1, {"--screen", "720x1280", "--mobile"});
    ASSERT_EQ(dumps.size(), 3u);
    int pushed = 0;
    for (const Dump& dump : dumps) {
        ASSERT_GT(dump.pad.width, 0.0f) << "the stick shows";
        const float padMiddleX = dump.pad.x + dump.pad.width / 2;
        const float padMiddleY = dump.pad.y + dump.pad.height / 2;
        const float knobMiddleX = dump.knob.x + dump.knob.width / 2;
        const float knobMiddleY = dump.knob.y + dump.knob.height / 2;
        const float off = std::hypot(knobMiddleX - padMiddleX, knobMiddleY - padMiddleY);
        EXPECT_LE(off, dump.pad.width / 2) << "the knob stays on the pad";
        if (off > 1.0f) ++pushed;
    }
    EXPECT_GE(pushed, 1) << "the knob follows the thumb";
    EXPECT_LT(std::hypot(dumps.back().x, dumps.back().z), 15.0f) << "walked from the start into the crowd";
    EXPECT_GT(dumps.back().damage, 10000.0f);
    EXPECT_FALSE(launcherSeen);
}

// Whether the combo text shows: a floating text in the combo's style.
bool ComboShows(const engine::Scene& scene) {
    const auto* display = platform::FloatingTextDisplay::Of(scene);
    const engine::Color combo = display->styles.at(swordarena::Combo::kComboStyle).color;
    for (const platform::FloatingText* text : scene.FindObjectsOfType<platform::FloatingText>()) {
        const engine::Color shown = text->label->color;
        if (text->Showing() && shown.r == combo.r && shown.g == combo.g && shown.b == combo.b) return true;
    }
    return false;
}

class ArenaPace : public ::testing::TestWithParam<int> {};

// At 60 frames a second, the bot's first kill comes well inside the demo's 30 s, with the combo text,
// and the kills come quickly from then on.
TEST_P(ArenaPace, TheBotsFirstKillAndTheComboComeInsideTheDemosHalfMinute) {
    PackWorld world;
    world.engine().random().Seed(static_cast<std::uint32_t>(GetParam()));
    swordarena::ArenaBot bot;
    engine::Random random(static_cast<std::uint32_t>(GetParam()));
    auto kills = [&] { return std::stoi(world.TextOf("hud/kills/killCounter")); };
    int comboFrame = -1;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        bot.Play(world.scene(), world.input(), random);
        world.Frames(1);
        if (comboFrame < 0 && frame % 6 == 0 && ComboShows(world.scene())) comboFrame = frame;
        if (frame == 30 * 60 - 1) {
            EXPECT_GE(kills(), 1) << "a kill on the counter within the demo's 30 s";
        }
    }
    EXPECT_GE(comboFrame, 0);
    EXPECT_LT(comboFrame, 30 * 60) << "the combo text shows within the demo's 30 s";
    EXPECT_GE(kills(), 30) << "by a minute";
}

INSTANTIATE_TEST_SUITE_P(SwordArena, ArenaPace, ::testing::Values(1, 2),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// What the bot sees of each enemy on the floor is the loss its tint shows: within the eighth of its
// health that the tint's step stands for.
TEST(ArenaBotSight, ReadsHowHurtEachEnemyIsFromItsTint) {
    PackWorld world;
    swordarena::ArenaBot bot;
    engine::Random random(5);
    for (int frame = 0; frame < 40 * 60; ++frame) {
        bot.Play(world.scene(), world.input(), random);
        world.Frames(1);
    }
    swordarena::CrowdSight sight;
    sight.Look(world.scene());
    int hurt = 0;
    for (const swordarena::CrowdSight::Standing& seen : sight.OnTheFloor()) {
        const auto* enemy = seen.enemy->GetComponent<swordarena::Enemy>();
        ASSERT_NE(enemy, nullptr);
        const float lost = 1.0f - enemy->Health() / enemy->MaxHealth;
        constexpr float kStep = 1.0f / swordarena::HealthTint::kSteps;
        EXPECT_LE(seen.hurt, lost + 1e-4f);
        if (seen.hurt < 1.0f - kStep - 1e-4f) {
            EXPECT_LT(lost, seen.hurt + kStep);
        }
        if (seen.hurt > 0.0f) ++hurt;
    }
    EXPECT_GT(hurt, 100) << "the bot wears the crowd down and sees it";
}

// The arena's own components queue no input: whatever a source finds queued at the start of a frame
// is its own (the launcher's demo ends at a player's input). On a computer the stick is hidden from
// the load on, before the bot's first look; on a phone the bot drags it.
TEST(ArenaBotPlays, QueuingNoInputOfTheArenasOwn) {
    for (const bool mobile : {false, true}) {
        PackWorld world(mobile ? 720 : 1280, mobile ? 1280 : 720, mobile);
        EXPECT_EQ(world.Shown("stickCanvas/stickPad"), mobile) << "at the load";
        swordarena::ArenaBot bot;
        engine::Random random(3);
        for (int frame = 0; frame < 120; ++frame) {
            ASSERT_FALSE(world.input().AnythingQueued()) << "frame " << frame << (mobile ? ", phone" : "");
            bot.Play(world.scene(), world.input(), random);
            world.Frames(1);
        }
        EXPECT_GT(
            std::hypot(world.Object("player").position().x, world.Object("player").position().z + 20.0f),
            1.0f)
            << "the bot walked the character" << (mobile ? " with the stick" : "");
    }
}

}  // namespace
