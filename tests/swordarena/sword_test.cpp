/*
 * Checks what a sword does when a body enters its trigger: a hit deals damage and knocks the body
 * away, while a miss leaves it alone and shows texts over the sword. The outcome hangs on random
 * draws, so the tests look for a seed whose draws give the wanted outcome, reseed the engine with
 * it and move the body in. One frame later they compare texts, statistics, health and velocity. To
 * be struck a second time, a body is first taken out again with a frame in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "arena_world.h"
#include "engine/physics/colliders3d.h"
#include "engine/physics/rigidbody3d.h"
#include "platform/floating_text/floating_text_display.h"
#include "swordarena/scene_parts.h"
#include "swordarena/sword.h"

namespace {

using engine::Vector3;
using swordarena::Sword;

constexpr Vector3 kSwordAt{0, 2, 0};
constexpr Vector3 kOutside{5, 2, 0};
// Off the sword's centre in x and in z, so a text at the enemy can be told from one at the sword,
// and level with it, so the push away from the sword is purely sideways.
constexpr Vector3 kInside{0.6f, 2, 0.3f};
constexpr engine::Color kSpark{1, 0, 0, 1};
constexpr engine::Color kFlame{1, 0.5f, 0, 1};

// The sword's draws, as the engine's random numbers give them after a seed: the miss draw, the
// critical draw and the icon.
struct Draws {
    float miss;
    float critical;
    int icon;
};

// Uses a generator of its own, so the engine's numbers are left alone. The calls must keep this
// order and these ranges, because each draw depends on the ones before it.
Draws DrawsAfter(std::uint32_t seed) {
    engine::Random probe(seed);
    const float miss = probe.Range(0.0f, 1.0f);
    const float critical = probe.Range(0.0f, 1.0f);
    return {miss, critical, probe.Range(0, 2)};
}

// Tries seeds from 1 upwards and returns the first that fits, so equal conditions give equal
// seeds. There is no upper limit: a condition that no draws can meet would loop without end.
std::uint32_t FirstSeedWhere(const std::function<bool(const Draws&)>& wanted) {
    for (std::uint32_t seed = 1;; ++seed) {
        if (wanted(DrawsAfter(seed))) return seed;
    }
}

// With the default rates: a miss draws at most 0.15; a hit that does not miss is critical when its
// second draw is at most 0.5.
bool Misses(const Draws& d) { return d.miss <= 0.15f; }
bool HitsCritically(const Draws& d) { return !Misses(d) && d.critical <= 0.5f; }
bool HitsNormally(const Draws& d) { return !Misses(d) && d.critical > 0.5f; }

// A still sword floating at kSwordAt, with its trigger, and things that float into it (no gravity).
class SwordTest : public ::testing::Test {
protected:
    ArenaWorld world{[](ArenaWorld& w, engine::Scene& scene) {
        engine::GameObject& blade = scene.CreateObject("sword");
        blade.SetPosition(kSwordAt);
        blade.SetLayer(swordarena::parts::layer::kSword);
        auto& trigger = blade.AddComponent<engine::BoxCollider3D>();
        // Reaches 1 unit from the centre along each axis: kInside, 0.6 and 0.3 away, is within it,
        // and kOutside, 5 away, is well clear.
        trigger.SetSize({2, 2, 2});
        trigger.SetTrigger(true);
        auto& sword = blade.AddComponent<Sword>();
        sword.Stats = w.stats;
        // Two entries, to match the icon draw of 0 or 1 in DrawsAfter.
        sword.m_icon = {{engine::Shape2D::Triangle, kSpark}, {engine::Shape2D::Circle, kFlame}};
    }};

    Sword& sword() { return *world.scene().FindObjectOfType<Sword>(); }
    const platform::TextStyle& Style(int index) {
        return platform::FloatingTextDisplay::Of(world.scene())->styles[static_cast<std::size_t>(index)];
    }

    engine::GameObject& Floating(engine::GameObject& object) {
        // Without gravity, a body's velocity after a hit is the knock alone, and an untouched body
        // stays at exactly zero. The object must already have a rigidbody.
        object.GetComponent<engine::Rigidbody3D>()->SetUseGravity(false);
        return object;
    }
    engine::GameObject& AddEnemy() { return Floating(world.AddEnemy(kOutside).gameObject()); }
    // A body with a collider and nothing a sword can hurt.
    engine::GameObject& AddCrate() {
        engine::GameObject& crate = world.scene().CreateObject("crate");
        crate.SetPosition(kOutside);
        crate.AddComponent<engine::Rigidbody3D>();
        crate.AddComponent<engine::BoxCollider3D>();
        return Floating(crate);
    }

    // Moves the object into the sword's trigger, with the random numbers seeded; the physics step of
    // the next frame meets it.
    void Enter(engine::GameObject& object, std::uint32_t seed, Vector3 at = kInside) {
        // Seeded just before the frame, so the sword's first draw there is the first one
        // DrawsAfter predicted.
        world.engine().random().Seed(seed);
        object.SetPosition(at);
        world.Frames(1);
    }
    void Leave(engine::GameObject& object) {
        object.SetPosition(kOutside);
        // Drops the speed of an earlier knock, which would otherwise carry on into the next entry.
        // The frame that follows lets the physics see the body outside, so that coming back counts
        // as a new entry.
        object.GetComponent<engine::Rigidbody3D>()->SetVelocity({});
        world.Frames(1);
    }

    // The velocity a hit gives a body at rest at `at`.
    static Vector3 KnockedFrom(Vector3 at) {
        // For kInside the offset (0.6, 0, 0.3) has length 0.671, which gives a push of about
        // (17.9, 0, 8.9) and a velocity of about (17.9, 20, 8.9).
        return Vector3{0, 20, 0} + (at - kSwordAt).Normalized() * 20.0f;
    }
};

struct HitCase {
    const char* name;
    bool (*draws)(const Draws&);
    float damage;  // dealt, counted and shown; 0 for a miss
    bool critical;
};

void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

class Hits : public SwordTest, public ::testing::WithParamInterface<HitCase> {};

}  // namespace

TEST_P(Hits, DealCountAndShowTheirDamage) {
    const HitCase& c = GetParam();
    engine::GameObject& enemy = AddEnemy();
    world.Frames(2);
    ASSERT_EQ(world.stats->GetEnemyCount(), 1);
    const std::uint32_t seed = FirstSeedWhere(c.draws);
    Enter(enemy, seed);

    const auto& texts = world.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.critical ? "52.5" : "15");
    EXPECT_NEAR(texts[0].position.x, kInside.x, 1e-4f) << "at the enemy";
    EXPECT_NEAR(texts[0].position.z, kInside.z, 1e-4f);
    EXPECT_NEAR(texts[0].position.y, kInside.y, 0.1f);
    EXPECT_EQ(texts[0].color, Style(c.critical ? Sword::kCriticalStyle : Sword::kHitStyle).color);
    EXPECT_EQ(texts[0].icon, c.critical);
    if (c.critical) {
        // Replays the same seed to learn which icon the sword must have picked.
        EXPECT_EQ(texts[0].iconColor, DrawsAfter(seed).icon == 0 ? kSpark : kFlame) << "the icon drawn";
    }

    EXPECT_FLOAT_EQ(world.stats->GetDealtDamage(), c.damage);
    // A normal hit leaves 985 and a critical one, at 3.5 times the damage, 947.5.
    EXPECT_FLOAT_EQ(enemy.GetComponent<swordarena::Enemy>()->Health(), 1000.0f - c.damage)
        << "loses what was shown and counted";
    const Vector3 velocity = enemy.GetComponent<engine::Rigidbody3D>()->velocity();
    EXPECT_LT(Vector3::Distance(velocity, KnockedFrom(kInside)), 1e-3f) << "knocked up and away";
    EXPECT_EQ(world.stats->GetKills(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sword, Hits,
                         ::testing::Values(HitCase{"Normal", HitsNormally, 15.0f, false},
                                           HitCase{"Critical", HitsCritically, 52.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwordTest, AMissChangesNothingAndStacksTheSwordsDamageAtTheSword) {
    engine::GameObject& enemy = AddEnemy();
    world.Frames(2);
    // Used for both entries below, so the second one misses as well.
    const std::uint32_t seed = FirstSeedWhere(Misses);
    Enter(enemy, seed);

    auto texts = world.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "miss");
    EXPECT_EQ(texts[0].color, Style(Sword::kMissStyle).color);
    EXPECT_EQ(texts[1].text, "15") << "the sword's damage";
    EXPECT_EQ(texts[1].color, Style(Sword::kCriticalStyle).color);
    for (const auto& text : texts) {
        EXPECT_NEAR(text.position.x, kSwordAt.x, 1e-4f) << text.text << " at the sword";
        EXPECT_NEAR(text.position.z, kSwordAt.z, 1e-4f) << text.text;
    }
    EXPECT_EQ(world.stats->GetDealtDamage(), 0.0f);
    EXPECT_EQ(world.stats->GetEnemyCount(), 1);
    EXPECT_EQ(enemy.GetComponent<swordarena::Enemy>()->Health(), 1000.0f);
    EXPECT_EQ(enemy.GetComponent<engine::Rigidbody3D>()->velocity(), Vector3{}) << "not touched";

    Leave(enemy);
    // A second miss adds another 15 to the stack, which makes 30, while its own text takes the
    // place of the earlier one.
    Enter(enemy, seed);
    texts = world.Texts();
    ASSERT_EQ(texts.size(), 2u) << "the second miss in the first one's place over the sword, and the stack";
    EXPECT_EQ(texts[0].text, "miss");
    EXPECT_EQ(texts[1].text, "30") << "stacked under \"ability name\" while it still shows";
}

TEST_F(SwordTest, AColliderWithNothingToHurtOnlyShowsItsMisses) {
    engine::GameObject& crate = AddCrate();
    world.Frames(2);
    // These draws would hurt an enemy; on the crate they must leave no text, push or damage.
    Enter(crate, FirstSeedWhere(HitsNormally));
    EXPECT_TRUE(world.Texts().empty());
    EXPECT_EQ(crate.GetComponent<engine::Rigidbody3D>()->velocity(), Vector3{});
    EXPECT_EQ(world.stats->GetDealtDamage(), 0.0f);

    Leave(crate);
    Enter(crate, FirstSeedWhere(Misses));
    const auto texts = world.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "miss");
    EXPECT_EQ(texts[1].text, "15");
    EXPECT_EQ(world.stats->GetDealtDamage(), 0.0f);
}

TEST_F(SwordTest, AnEnemyHitAtTheSwordsOwnPlaceIsKnockedStraightUp) {
    engine::GameObject& enemy = AddEnemy();
    world.Frames(2);
    Enter(enemy, FirstSeedWhere(HitsNormally), kSwordAt);
    // The offset from the sword is zero here, so it has no direction to add and the upward 20
    // remains.
    EXPECT_EQ(enemy.GetComponent<engine::Rigidbody3D>()->velocity(), (Vector3{0, 20, 0}));
}

TEST_F(SwordTest, OneHitKnocksAnEnemyOutOfTheTriggerAndTheNextEntryHitsAgain) {
    engine::GameObject& enemy = AddEnemy();
    world.Frames(2);
    Enter(enemy, FirstSeedWhere(HitsNormally));
    // Extra frames after the hit must not add damage, since the body has not entered again.
    world.Frames(30);
    EXPECT_FLOAT_EQ(world.stats->GetDealtDamage(), 15.0f) << "one entry, one hit";
    Leave(enemy);
    Enter(enemy, FirstSeedWhere(HitsNormally));
    EXPECT_FLOAT_EQ(world.stats->GetDealtDamage(), 30.0f);
}
