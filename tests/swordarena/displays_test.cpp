/*
 * Tests how the kill counter, the damage counter and the combo follow one shared Stats object. The
 * callback given to ArenaWorld adds the displays; the tests then count directly on `world.stats`
 * or by killing enemies, and read the texts back. The order of enabling matters: a counter zeroes
 * the statistics when it is enabled, while the combo leaves them alone but drops the handlers
 * subscribed before it. The statistics live on after the scene, so the tests that unload it or
 * destroy displays check that no subscription stays behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "arena_world.h"
#include "engine/components/ui.h"
#include "engine/components/ui_build.h"
#include "swordarena/combo.h"
#include "swordarena/damage.h"
#include "swordarena/kill_counter.h"

namespace {

using swordarena::Combo;
using swordarena::Damage;
using swordarena::KillCounter;

// Statistics with something counted: 3 enemies started, 1 killed, 52.5 damage.
void Fill(swordarena::Stats& stats) {
    // Three starts and one kill leave an enemy count of 2, since a kill also takes one off it.
    // Kills, enemies and damage are thus all non-zero before a display is enabled.
    for (int i = 0; i < 3; ++i) stats.AddEnemy();
    stats.AddKill();
    stats.AddDamage(52.5f);
}

// The displays as the test adds them: a counter's object holds the counter and its text.
template <class Counter>
Counter& AddCounter(engine::Scene& scene, ArenaWorld& world, const std::string& name, bool active = true) {
    engine::Canvas& canvas = engine::AddCanvas(scene, name + "Canvas");
    engine::GameObject& object = scene.CreateObject(name, &canvas.gameObject());
    // Set before the component is added, so that with `active` false it joins an object that is
    // already inactive and is not enabled until the test calls SetActive(true).
    object.SetActive(active);
    auto& counter = object.AddComponent<Counter>();
    counter.Stats = world.stats;
    // Shown finds this text by name alone, so the `Text` suffix has to be the same in both places.
    counter.Counter = engine::AddText(scene, object, name + "Text", "0", {});
    return counter;
}

// The combo gets no text object here; the tests read what it displays from world.Texts(). With
// both active, calling this before or after AddCounter decides which display is enabled first.
Combo& AddCombo(engine::Scene& scene, ArenaWorld& world, bool active = true) {
    engine::GameObject& object = scene.CreateObject("combo");
    object.SetActive(active);
    auto& combo = object.AddComponent<Combo>();
    combo.Stats = world.stats;
    return combo;
}

// Looks among inactive objects too, because a text is still read after its counter has been
// switched off.
std::string Shown(ArenaWorld& world, const std::string& counter) {
    return world.scene().FindIncludingInactive(counter + "Text")->GetComponent<engine::Text>()->text;
}

struct CounterCase {
    const char* name;
    std::function<void(engine::Scene&, ArenaWorld&)> add;  // inactive
    // Runs twice in the test, once with the counter enabled and once disabled, so it has to change
    // the value each time for the second check to mean anything.
    std::function<void(swordarena::Stats&)> count;
    const char* shown;  // after `count`
};

void PrintTo(const CounterCase& c, std::ostream* out) { *out << c.name; }

class Counters : public ::testing::TestWithParam<CounterCase> {};

}  // namespace

TEST_P(Counters, ZeroTheStatisticsWhenEnabledAndFollowThemUntilDisabled) {
    const CounterCase& c = GetParam();
    ArenaWorld world([&c](ArenaWorld& w, engine::Scene& scene) { c.add(scene, w); });
    // Counted while the counter is still inactive, so the zeros expected below can only come from
    // enabling it.
    Fill(*world.stats);
    engine::GameObject& counter = *world.scene().FindIncludingInactive("counter");
    counter.SetActive(true);
    EXPECT_EQ(world.stats->GetKills(), 0);
    EXPECT_EQ(world.stats->GetEnemyCount(), 0);
    EXPECT_EQ(world.stats->GetDealtDamage(), 0.0f);

    c.count(*world.stats);
    EXPECT_EQ(Shown(world, "counter"), c.shown);

    counter.SetActive(false);
    // A counter that still followed would now show 4 kills or 135 damage instead of 2 or 67.5.
    c.count(*world.stats);
    EXPECT_EQ(Shown(world, "counter"), c.shown) << "a disabled counter no longer follows";
    EXPECT_FALSE(world.stats->OnKillAdded.HasSubscribers());
    EXPECT_FALSE(world.stats->OnDamageDealt.HasSubscribers());
}

INSTANTIATE_TEST_SUITE_P(Displays, Counters,
                         ::testing::Values(CounterCase{"KillCounter",
                                                       [](engine::Scene& s, ArenaWorld& w) {
                                                           AddCounter<KillCounter>(s, w, "counter", false);
                                                       },
                                                       [](swordarena::Stats& stats) {
                                                           stats.AddKill();
                                                           stats.AddKill();
                                                       },
                                                       "2"},
                                           CounterCase{"Damage",
                                                       [](engine::Scene& s, ArenaWorld& w) {
                                                           AddCounter<Damage>(s, w, "counter", false);
                                                       },
                                                       [](swordarena::Stats& stats) {
                                                           stats.AddDamage(15.0f);
                                                           stats.AddDamage(52.5f);
                                                       },
                                                       "67.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Combo, CountsTheKillsInARowAndDropsTheHandlersThatCameBefore) {
    ArenaWorld world([](ArenaWorld& w, engine::Scene& scene) {
        AddCounter<KillCounter>(scene, w, "kills");
        AddCombo(scene, w, false);
    });
    // This kill comes before the combo is enabled, so the statistics hold it but the combo does
    // not: 3 kills in the end against a combo of 2.
    world.stats->AddKill();
    EXPECT_EQ(Shown(world, "kills"), "1");
    world.scene().FindIncludingInactive("combo")->SetActive(true);
    EXPECT_EQ(world.stats->GetKills(), 1) << "the combo keeps the counters";

    world.stats->AddKill();
    // Ten frames are short enough for the next kill to join the same combo; the 150 further down
    // are long enough for it to end.
    world.Frames(10);
    world.stats->AddKill();
    EXPECT_EQ(Shown(world, "kills"), "1") << "the kill counter enabled before it was dropped";
    EXPECT_EQ(world.stats->GetKills(), 3);
    const auto texts = world.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "2") << "the second kill stacked onto the first";
    EXPECT_NEAR(texts[0].position.x, 0.0f, 1e-4f) << "at the middle";
    EXPECT_NEAR(texts[0].position.z, 0.0f, 1e-4f);

    world.Frames(150);
    world.stats->AddKill();
    ASSERT_EQ(world.Texts().size(), 1u);
    EXPECT_EQ(world.Texts()[0].text, "1") << "a new combo once the last has ended";
}

TEST(Combo, EnabledFirstLeavesTheKillCounterCounting) {
    ArenaWorld world([](ArenaWorld& w, engine::Scene& scene) {
        // Added first and so enabled first: the combo drops earlier handlers before the kill
        // counter has subscribed, and both hear the kill.
        AddCombo(scene, w);
        AddCounter<KillCounter>(scene, w, "kills");
    });
    world.stats->AddKill();
    EXPECT_EQ(Shown(world, "kills"), "1");
    ASSERT_EQ(world.Texts().size(), 1u);
    EXPECT_EQ(world.Texts()[0].text, "1");
}

// Unloading destroys the enemies after every display has been disabled: the kills are counted and no
// handler is left to reach a display (or the floating texts) that is gone. The sanitizer build
// would catch a handler reaching freed memory.
TEST(Displays, KillsAtUnloadAreCountedAndReachNoDestroyedDisplay) {
    ArenaWorld world([](ArenaWorld& w, engine::Scene& scene) {
        AddCombo(scene, w);
        AddCounter<KillCounter>(scene, w, "kills");
        AddCounter<Damage>(scene, w, "damage");
    });
    for (int i = 0; i < 5; ++i) world.AddEnemy({10.0f + 2.0f * static_cast<float>(i), 0.5f, 0});
    world.Frames(2);
    // 1000 is an enemy's full health, so one hit is enough; the kill is counted in the frame that
    // follows.
    world.Enemies()[0]->AddDamage(1000.0f);
    world.Frames(1);
    EXPECT_EQ(Shown(world, "kills"), "1");

    // Destroys the four enemies left, which takes the kills from 1 to 5.
    world.Unload();
    EXPECT_EQ(world.stats->GetKills(), 5);
    EXPECT_EQ(world.stats->GetEnemyCount(), 0);
    EXPECT_FALSE(world.stats->OnKillAdded.HasSubscribers());
    EXPECT_FALSE(world.stats->OnDamageDealt.HasSubscribers());
    // Raises both events once more with the displays gone; a handler left behind would run here.
    world.stats->AddKill();
    world.stats->AddDamage(15.0f);
    EXPECT_EQ(world.stats->GetKills(), 6) << "the statistics outlive the scene";
}

TEST(Displays, ADestroyedDisplayNoLongerHearsTheStatistics) {
    ArenaWorld world([](ArenaWorld& w, engine::Scene& scene) {
        AddCombo(scene, w);
        AddCounter<KillCounter>(scene, w, "kills");
    });
    world.AddEnemy({10, 0.5f, 0});
    world.Frames(1);
    world.scene().Destroy(*world.scene().Find("kills"));
    world.scene().Destroy(*world.scene().Find("combo"));
    world.Frames(1);
    EXPECT_FALSE(world.stats->OnKillAdded.HasSubscribers());
    // The enemy has outlived the displays: its death still has to be counted, but must put up no
    // combo text.
    world.Enemies()[0]->AddDamage(1000.0f);
    world.Frames(1);
    EXPECT_EQ(world.stats->GetKills(), 1);
    EXPECT_TRUE(world.Texts().empty());
}
