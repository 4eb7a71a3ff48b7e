#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "arena_world.h"
#include "swordarena/enemy_spawner.h"
#include "swordarena/scene_parts.h"

namespace {

using engine::Vector3;
using swordarena::EnemySpawner;

// The arena with its spawner, the target placed at `targetAt`.
class SpawnerTest : public ::testing::Test {
protected:
    void Start(Vector3 targetAt, int initSpawn = 100, int spawnCircles = 3, float range = 5.0f) {
        world = std::make_unique<ArenaWorld>([=](ArenaWorld& w, engine::Scene& scene) {
            w.target->SetPosition(targetAt);
            swordarena::parts::AddSpawner(scene, *w.target, *w.enemyTemplate);
            auto& spawner = *scene.FindObjectOfType<EnemySpawner>();
            spawner.InitSpawn = initSpawn;
            spawner.SpawnCircles = spawnCircles;
            spawner.RangeBetweenCircle = range;
        });
    }
    engine::GameObject& spawner() { return world->scene().FindObjectOfType<EnemySpawner>()->gameObject(); }
    std::size_t Spawned() { return spawner().children().size(); }
    // Runs frames until the spawner has made more than `count` enemies; the clock then.
    double RunUntilSpawnedMoreThan(std::size_t count) {
        while (Spawned() <= count && world->time().time < 60.0) world->Frames(1);
        return world->time().time;
    }

    // Where enemy i of a wave of `count` starts, round `centre`.
    static Vector3 Place(int i, int count, int steps, float range, Vector3 centre) {
        const double angle = 2.0 * std::numbers::pi * i / count;
        const float radius = range * static_cast<float>(i % steps + 1);
        return {centre.x + static_cast<float>(std::cos(angle)) * radius, 0.5f,
                centre.z + static_cast<float>(std::sin(angle)) * radius};
    }

    // Expects enemies [first, first + count) of the spawner's children to stand where a wave round
    // `centre` puts them, each walking towards the target.
    void ExpectWave(std::size_t first, int count, int steps, float range, Vector3 centre) {
        const auto& children = spawner().children();
        ASSERT_GE(children.size(), first + static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const engine::GameObject& enemy = *children[first + static_cast<std::size_t>(i)];
            const Vector3 expected = Place(i, count, steps, range, centre);
            // The first wave has had a physics step to settle on the floor; a later one is just made.
            EXPECT_LT(Vector3::Distance(enemy.position(), expected), 0.01f) << "enemy " << i;
            EXPECT_TRUE(enemy.GetComponent<swordarena::Enemy>()->Target == world->target) << "enemy " << i;
        }
    }

    std::unique_ptr<ArenaWorld> world;
};

struct WaveCase {
    const char* name;
    int initSpawn;
    int spawnCircles;
    float range;
};

void PrintTo(const WaveCase& c, std::ostream* out) { *out << c.name; }

class Waves : public SpawnerTest, public ::testing::WithParamInterface<WaveCase> {};

}  // namespace

// With the defaults: 100 enemies 3.6 degrees apart, on rings of radius 5, 10 and 15 in turn.
TEST_P(Waves, SpreadEvenlyRoundTheTargetOnTheRingsInTurn) {
    const WaveCase& c = GetParam();
    Start({0, 0.5f, 0}, c.initSpawn, c.spawnCircles, c.range);
    world->Frames(1);
    ASSERT_EQ(Spawned(), static_cast<std::size_t>(std::max(c.initSpawn, 0)));
    ExpectWave(0, c.initSpawn, c.spawnCircles, c.range, {0, 0.5f, 0});
}

INSTANTIATE_TEST_SUITE_P(EnemySpawner, Waves,
                         ::testing::Values(WaveCase{"Defaults", 100, 3, 5.0f},
                                           WaveCase{"OneRing", 6, 1, 2.0f},
                                           WaveCase{"MoreRingsThanEnemies", 2, 4, 3.0f},
                                           WaveCase{"None", 0, 3, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpawnerTest, AWaveStartsEveryTicRateSecondsCentredWhereTheTargetStandsThen) {
    Start({10, 3, -4}, 8);
    world->Frames(1);
    ASSERT_EQ(Spawned(), 8u);
    ExpectWave(0, 8, 3, 5.0f, {10, 0.5f, -4});  // at the spawn height, whatever the target's

    const double first = world->time().time;
    world->target->SetPosition({-20, 0.5f, 25});
    EXPECT_NEAR(RunUntilSpawnedMoreThan(8) - first, 2.5, ArenaWorld::kFrame);
    ASSERT_EQ(Spawned(), 16u);
    ExpectWave(8, 8, 3, 5.0f, {-20, 0.5f, 25});

    EXPECT_NEAR(RunUntilSpawnedMoreThan(16) - first, 5.0, 2 * ArenaWorld::kFrame);
    EXPECT_EQ(Spawned(), 24u);
    world->Frames(1);
    EXPECT_EQ(world->stats->GetEnemyCount(), 24);
}

TEST_F(SpawnerTest, TheWavesKeepTheCountAndRingsTheyBeganWith) {
    Start({0, 0.5f, 0}, 4, 2);
    world->Frames(1);
    auto& spawner = *world->scene().FindObjectOfType<EnemySpawner>();
    spawner.InitSpawn = 50;
    spawner.SpawnCircles = 1;
    RunUntilSpawnedMoreThan(4);
    RunUntilSpawnedMoreThan(8);
    ASSERT_EQ(Spawned(), 12u);
    ExpectWave(8, 4, 2, 5.0f, {0, 0.5f, 0});
}
