/*
 * Tests how enemies walk, lose health, die and change their tint, and how they feed the counts in
 * Stats. Walking is checked by running frames in an ArenaWorld and comparing positions with the
 * stride of a frame. Health is checked by calling AddDamage and then running a frame, in which a
 * destruction takes effect. Enemies that may die are held through engine::Ref, which tests false
 * once its object is destroyed. Stats is also tested by itself, for the order of counting and
 * raising.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "arena_world.h"
#include "engine/components/renderers.h"
#include "engine/physics/rigidbody3d.h"
#include "swordarena/health_tint.h"

namespace {

using engine::Vector3;

struct WalkCase {
    const char* name;
    Vector3 start;  // the target stands at (0, 0.5, 0)
    float speed;
    float nearest;  // the distance from the target it ends at, at least and below
    float farthest;
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class Walking : public ::testing::TestWithParam<WalkCase> {};

// How far a point lies off the line from a through b.
float OffTheLine(Vector3 point, Vector3 a, Vector3 b) {
    // With `along` at unit length, the magnitude of the cross product is the perpendicular
    // distance itself. The points a and b must differ, or there is no direction to take.
    const Vector3 along = (b - a).Normalized();
    return Vector3::Cross(point - a, along).Magnitude();
}

}  // namespace

TEST_P(Walking, AnEnemyWalksStraightAtItsTargetAndStopsWithinFiveUnits) {
    const WalkCase& c = GetParam();
    ArenaWorld world;
    swordarena::Enemy& enemy = world.AddEnemy(c.start, world.target.Get());
    enemy.Speed = c.speed;
    const engine::Ref<engine::GameObject> walker(enemy.gameObject());
    const Vector3 goal = world.target->position();

    world.Frames(31);
    const Vector3 after30 = walker->position();
    const float walked = Vector3::Distance(after30, c.start);
    // Strictly below 5, because an enemy at exactly 5 units still walks: AtFiveWalksOneStride
    // takes the other branch.
    if (Vector3::Distance(c.start, goal) < 5.0f) {
        EXPECT_LT(walked, 1e-3f) << "stands still";
    } else {
        const float stride = c.speed * ArenaWorld::kFrame;
        // The enemy covers 30 strides, or less if it gets close enough first. FarWalksIn starts 10
        // away and walks 30 * 5/60 = 2.5 units. FastStopsWithinAStride starts about 12.37 away,
        // where 30 strides would be 25 units, so the limit is 12.37 - 4.17 = 8.2; it stops after 9
        // strides, 7.5 units, which the tolerance of one stride allows.
        EXPECT_NEAR(walked, std::min(30 * stride, Vector3::Distance(c.start, goal) - c.nearest), stride)
            << "at its speed, moved each frame";
    }
    world.Frames(240);
    const Vector3 end = walker->position();
    EXPECT_LT(OffTheLine(end, c.start, goal), 1e-3f) << "straight at the target";
    const float left = Vector3::Distance(end, goal);
    // The slack is for rounding: an enemy that starts at exactly 5 ends right at `nearest`.
    EXPECT_GT(left, c.nearest - 1e-4f);
    EXPECT_LT(left, c.farthest);
    EXPECT_NEAR(end.y, 0.5f, 0.01f) << "on the floor";
}

// A stride is speed / 60 units: an enemy stops at its first stride that ends within 5 units.
INSTANTIATE_TEST_SUITE_P(
    Enemy, Walking,
    ::testing::Values(WalkCase{"JustWithinStands", {4.9f, 0.5f, 0}, 5.0f, 4.9f - 1e-3f, 4.9f + 1e-3f},
                      WalkCase{"AtFiveWalksOneStride", {5.0f, 0.5f, 0}, 5.0f, 5.0f - 5.0f / 60, 5.0f},
                      WalkCase{"FarWalksIn", {8.0f, 0.5f, 6.0f}, 5.0f, 5.0f - 5.0f / 60, 5.0f},
                      WalkCase{
                          "FastStopsWithinAStride", {-12.0f, 0.5f, -3.0f}, 50.0f, 5.0f - 50.0f / 60, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Enemy, WithoutATargetStandsStill) {
    ArenaWorld world;
    const engine::Ref<engine::GameObject> enemy(world.AddEnemy({12, 0.5f, 0}).gameObject());
    world.Frames(60);
    EXPECT_LT(Vector3::Distance(enemy->position(), {12, 0.5f, 0}), 1e-3f);
}

TEST(Enemy, DiesWhenItsHealthRunsOut) {
    struct Case {
        float damage;
        int hitsToKill;
    };
    // From 1000 health, 66 hits of 15 leave 10 and the 67th kills; 19 hits of 52.5 leave 2.5 and
    // the 20th kills.
    for (const Case& c : {Case{15.0f, 67}, Case{52.5f, 20}}) {
        ArenaWorld world;
        swordarena::Enemy& enemy = world.AddEnemy({12, 0.5f, 0});
        const engine::Ref<swordarena::Enemy> hit(enemy);
        world.Frames(1);
        for (int i = 1; i < c.hitsToKill; ++i) hit->AddDamage(c.damage);
        EXPECT_FLOAT_EQ(hit->Health(), 1000.0f - c.damage * static_cast<float>(c.hitsToKill - 1)) << c.damage;
        // A destruction takes effect when a frame runs, so without this one an enemy that died a
        // hit too early would still look alive.
        world.Frames(1);
        ASSERT_TRUE(hit) << c.damage << ": alive after " << c.hitsToKill - 1 << " hits";
        EXPECT_EQ(world.stats->GetKills(), 0);

        hit->AddDamage(c.damage);
        world.Frames(1);
        EXPECT_FALSE(hit) << c.damage << ": destroyed by hit " << c.hitsToKill;
        EXPECT_EQ(world.stats->GetKills(), 1);
        EXPECT_EQ(world.stats->GetEnemyCount(), 0);
    }
}

TEST(Enemy, EveryStartAndEveryDestructionIsCounted) {
    ArenaWorld world;
    std::vector<engine::Ref<swordarena::Enemy>> enemies;
    for (int i = 0; i < 5; ++i)
        enemies.emplace_back(world.AddEnemy({10.0f + 2.0f * static_cast<float>(i), 0.5f, 0}));
    EXPECT_EQ(world.stats->GetEnemyCount(), 0) << "counted when they start";
    world.Frames(1);
    EXPECT_EQ(world.stats->GetEnemyCount(), 5);

    enemies[0]->AddDamage(1000.0f);
    // This does not go through AddDamage and yet counts as a kill: the count follows the
    // destruction, not the lost health.
    world.scene().Destroy(enemies[1]->gameObject());  // for another reason
    world.Frames(1);
    EXPECT_EQ(world.stats->GetKills(), 2);
    EXPECT_EQ(world.stats->GetEnemyCount(), 3) << "started minus destroyed";

    world.Unload();
    EXPECT_EQ(world.stats->GetKills(), 5) << "the unload destroys the rest";
    EXPECT_EQ(world.stats->GetEnemyCount(), 0);
}

TEST(Stats, CountsThenRaisesAndResetsWithoutRaising) {
    swordarena::Stats stats;
    std::vector<std::string> heard;
    // The handlers read the totals while the event is being raised, so what they record shows the
    // order: "kill 0" would mean that the event came before the count.
    stats.OnKillAdded.Subscribe([&] { heard.push_back("kill " + std::to_string(stats.GetKills())); });
    stats.OnEnemyAdded.Subscribe([&] { heard.push_back("enemy " + std::to_string(stats.GetEnemyCount())); });
    stats.OnDamageDealt.Subscribe(
        [&] { heard.push_back("damage " + std::to_string(stats.GetDealtDamage())); });
    stats.AddEnemy();
    stats.AddEnemy();
    stats.AddDamage(52.5f);
    stats.AddKill();
    // std::to_string writes six decimals, hence 52.500000. The kill also takes one off the
    // enemies, 2 - 1 = 1, without raising an enemy event.
    EXPECT_EQ(heard, (std::vector<std::string>{"enemy 1", "enemy 2", "damage 52.500000", "kill 1"}));
    EXPECT_EQ(stats.GetEnemyCount(), 1);

    heard.clear();
    stats.Reset();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(stats.GetKills(), 0);
    EXPECT_EQ(stats.GetEnemyCount(), 0);
    EXPECT_EQ(stats.GetDealtDamage(), 0.0f);
}

// A hurt enemy darkens step by step as it loses health, from the crowd's red at full health to
// nearly black when it is nearly dead; every enemy shares the steps' few materials.
TEST(Enemy, ItsTintShowsHowMuchHealthIsLeft) {
    ArenaWorld world;
    swordarena::Enemy& enemy = world.AddEnemy({12, 0.5f, 0});
    swordarena::Enemy& other = world.AddEnemy({14, 0.5f, 0});
    world.Frames(1);
    const auto* renderer = enemy.gameObject().GetComponent<engine::MeshRenderer>();
    // Goes through the renderer on each call, because a hit gives the renderer another of the
    // shared materials.
    auto brightness = [&] {
        const engine::Color c = renderer->sharedMaterial->color;
        return c.r + c.g + c.b;
    };
    EXPECT_EQ(renderer->sharedMaterial->color, swordarena::HealthTint::kFullHealth);
    float last = brightness();
    int darkenings = 0;
    for (int hit = 0; hit < 66; ++hit) {  // 15 a hit: 10 health left
        enemy.AddDamage(15.0f);
        // Read with no frame run since the hit, so the tint has to change within AddDamage.
        EXPECT_LE(brightness(), last) << "after hit " << hit + 1;
        if (brightness() < last) ++darkenings;
        last = brightness();
    }
    // The first step is the full-health colour worn from the start, so kSteps colours make kSteps
    // - 1 changes. A hit that jumped over a step would leave the count short.
    EXPECT_EQ(darkenings, swordarena::HealthTint::kSteps - 1) << "one darkening for each step";
    const engine::Color dark = renderer->sharedMaterial->color;
    const engine::Color nearlyDead = swordarena::HealthTint::kNearlyDead;
    EXPECT_NEAR(dark.r, nearlyDead.r, 1e-5f);
    EXPECT_NEAR(dark.g, nearlyDead.g, 1e-5f);
    EXPECT_NEAR(dark.b, nearlyDead.b, 1e-5f);
    // One hit of 990 leaves 10 health, as 66 hits of 15 do, so both enemies must be on the same
    // step. The materials themselves are compared, not just their colours.
    other.AddDamage(990.0f);
    EXPECT_EQ(other.gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial,
              renderer->sharedMaterial)
        << "shared by the enemies at one step";
}
