/*
 * Flies single enemies and the spawner's own releases through whole engine frames and checks their
 * speed, their death, their second trail and where and when they appear. The first fixture starts
 * a match with the spawner off and the fighter held still, so the enemies in it are those a test
 * places with Release. The second runs that same setup and then switches the spawner back on.
 * Nothing moves between calls of Frames or RunFor, so a test changes the world, runs at least one
 * frame and then reads the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/renderers.h"
#include "engine/physics/rigidbody2d.h"
#include "fighter_world.h"

namespace {

using engine::Vector3;

class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.StartQuietMatch();
        world.HoldFighterStill();
    }

    FighterWorld world;
};

// The child and its renderer are dereferenced unchecked, so the name must be that of a child that
// carries a trail.
engine::TrailRenderer& TrailOf(engine::GameObject& enemy, const std::string& name) {
    return *enemy.FindChild(name)->GetComponent<engine::TrailRenderer>();
}

}  // namespace

// Its speed is velocity x frame time x 10 per second, so it follows the frame rate.
TEST_F(EnemyTest, FliesStraightAtTheFighterAtASpeedThatFollowsTheFrameTime) {
    for (const float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
        // The offset is 7.5 long with x to y as 4 to 3. Doubling the frame time from 1/60 to 1/30
        // doubles the expected speed, from velocity / 6 to velocity / 3.
        engine::GameObject& enemy = world.Release({6.0f, 4.5f, 0.0f});
        const float velocity = enemy.GetComponent<fighter::Enemy>()->velocity;
        world.Frames(1, dt);
        const engine::Vector2 moving = enemy.GetComponent<engine::Rigidbody2D>()->velocity();
        EXPECT_NEAR(moving.Magnitude(), velocity * dt * 10.0f, 1e-3f) << "dt " << dt;
        EXPECT_NEAR(moving.x / moving.y, 6.0f / 4.5f, 1e-3f) << "towards the centre, dt " << dt;
        // The ratio above is the same for a flight straight outwards, so the sign of x is what
        // proves the enemy comes inwards.
        EXPECT_LT(moving.x, 0.0f);
        // The next pass releases at the same point, and two enemies that touch kill each other, so
        // this one has to go first.
        world.scene().Destroy(enemy);
        world.Frames(1);
    }
}

TEST_F(EnemyTest, ADyingEnemyStandsStillWithoutTrailsOrColliderAndIsGoneAfterThreeQuartersOfASecond) {
    // A Ref turns false once its object is destroyed, which the last check relies on; a plain
    // reference could not be asked.
    const engine::Ref<engine::GameObject> enemy(world.Release({4.0f, 0.0f, 0.0f}));
    const auto* sprite = enemy->GetComponent<engine::SpriteRenderer>();
    while (enemy->GetComponent<engine::CircleCollider2D>()->enabled()) world.Frames(1);
    const double died = world.time().time;
    EXPECT_FALSE(TrailOf(*enemy, "trail").enabled());
    EXPECT_FALSE(TrailOf(*enemy, "otherTrail").enabled());
    EXPECT_EQ(sprite->color, (engine::Color{0, 0, 0, 1})) << "black at once";
    world.Frames(1);
    const Vector3 restsAt = enemy->position();
    EXPECT_EQ(enemy->GetComponent<fighter::Enemy>()->velocity, 0.0f);

    float lastAlpha = 1.0f;
    // The loop ends two frames early, about 0.717 s after the contact, where the enemy must still
    // exist but have faded out completely. The three frames after it then lead past 0.75 s.
    while (world.time().time < died + 0.75 - 2 * FighterWorld::kFrame) {
        world.Frames(1);
        ASSERT_TRUE(enemy);
        // Equal values pass too, as the alpha may stay at zero for the last frames.
        EXPECT_LE(sprite->color.a, lastAlpha) << "it fades";
        lastAlpha = sprite->color.a;
        EXPECT_NEAR((enemy->position() - restsAt).Magnitude(), 0.0f, 1e-4f) << "it stands still";
    }
    EXPECT_LE(lastAlpha, 0.0f + 1e-4f) << "fully transparent at the end";
    world.RunFor(3 * FighterWorld::kFrame);
    EXPECT_FALSE(enemy) << "gone 0.75 s after the contact";
}

TEST_F(EnemyTest, ADyingEnemyTouchesNothingMore) {
    const engine::Ref<engine::GameObject> dying(world.Release({4.0f, 0.0f, 0.0f}));
    while (dying->GetComponent<engine::CircleCollider2D>()->enabled()) world.Frames(1);
    ASSERT_EQ(world.TextOf("currentScore").text, "1");
    // A second enemy flies through the first on its way to the same hand.
    const engine::Ref<engine::GameObject> through(world.Release(dying->position() + Vector3{1.5f, 0, 0}));
    // Half a second is shorter than the 0.75 s of dying, so the first enemy is still there while
    // the second passes through it.
    world.RunFor(0.5);
    EXPECT_EQ(world.TextOf("currentScore").text, "2") << "the second met the hand, not the dying one";
    EXPECT_TRUE(dying) << "the dying one is still fading";
}

TEST_F(EnemyTest, AboutOneInFiveKeepsAFaintSecondTrailInTheBackgroundColourOfItsBirth) {
    world.time().timeScale = 0.0f;  // they stay where they are released
    constexpr int kReleased = 400;
    int kept = 0;
    for (int i = 0; i < kReleased; ++i) {
        // Blue differs for each enemy, for example 0.25 for number 100, so a trail's colour tells
        // at whose birth it was taken.
        const engine::Color background{0.1f, 0.2f, static_cast<float>(i) / kReleased, 1.0f};
        world.camera().backgroundColor = background;
        engine::GameObject& enemy = world.Release({3.0f + 0.01f * i, 100.0f, 0.0f});
        world.Frames(1);
        engine::TrailRenderer& other = TrailOf(enemy, "otherTrail");
        EXPECT_TRUE(TrailOf(enemy, "trail").enabled());
        if (other.enabled()) {
            kept += 1;
            EXPECT_EQ(other.startColor, background.WithAlpha(0.2f));
        }
        // White replaces the background after the birth; a trail that followed the camera would
        // change in the next frame.
        world.camera().backgroundColor = engine::Color{1, 1, 1, 1};
        world.Frames(1);
        if (other.enabled()) {
            EXPECT_EQ(other.startColor, background.WithAlpha(0.2f)) << "it keeps its colour";
        }
        world.scene().Destroy(enemy);
    }
    // The count must lie between 51 and 109 around the expected 80. With independent draws at one
    // in five the standard deviation is 8, so chance alone rarely leaves this band.
    EXPECT_GT(kept, kReleased / 5 - 30);
    EXPECT_LT(kept, kReleased / 5 + 30);
}

namespace {

class SpawnerTest : public EnemyTest {
protected:
    // The base setup disables the spawner, so enabling it has to come second. SpawnPace, disabled
    // there as well, stays off.
    void SetUp() override {
        EnemyTest::SetUp();
        world.spawner().SetEnabled(true);
    }
    fighter::Spawner& spawner() { return world.spawner(); }
};

}  // namespace

TEST_F(SpawnerTest, ReleasesEveryEnemyAtTheSpawnDistanceFromTheOrigin) {
    spawner().spawnRate = 0.1f;
    world.RunFor(3.0);
    const auto enemies = world.Enemies();
    ASSERT_GT(enemies.size(), 10u);
    for (const engine::GameObject* enemy : enemies) {
        if (!enemy->GetComponent<engine::CircleCollider2D>()->enabled()) continue;  // dying already
        // Distance from the origin shrinks as an enemy flies in, so a negative value would mean a
        // release outside the circle. The small tolerance is for rounding.
        const float travelled = spawner().minSpawnDistance - enemy->position().Magnitude();
        EXPECT_GE(travelled, -1e-3f) << "released on the circle, flying inwards";
    }
}

TEST_F(SpawnerTest, AReleaseInTheDirectionZeroStartsAtTheOrigin) {
    // The second value is not zero, yet the exact origin is expected for it too: a direction this
    // short counts as none.
    for (const float half : {0.0f, 1e-6f}) {
        spawner().range = {half, half};
        spawner().spawnRate = 0.0f;
        world.HoldFighterStill();
        world.Object("character").SetActive(false);  // nothing at the origin to touch
        world.Frames(1);
        const auto enemies = world.Enemies();
        ASSERT_FALSE(enemies.empty()) << half;
        EXPECT_EQ(enemies.back()->position(), (Vector3{0, 0, 0})) << half;
        for (engine::GameObject* enemy : enemies) world.scene().Destroy(*enemy);
        world.Frames(1);
    }
}

TEST_F(SpawnerTest, WithASpawnRateOfZeroEveryFrameWithTimeReleasesOne) {
    // The rate acts as a wait between releases, not as a number per second: zero means no wait.
    spawner().spawnRate = 0.0f;
    spawner().range = {0.0f, 1.0f};  // from above and below only, away from each other's paths
    struct Frame {
        float timeScale;
        std::size_t released;
    };
    // The rows run one after another in the same world. Half speed still releases a whole enemy,
    // since it matters only that some time passes, not how much.
    for (const Frame frame : std::vector<Frame>{{1.0f, 1}, {1.0f, 1}, {0.0f, 0}, {0.5f, 1}}) {
        world.time().timeScale = frame.timeScale;
        // Enemies of earlier rows are still in the scene, so the increase is compared and not the
        // total.
        const std::size_t before = world.Enemies().size();
        world.Frames(1);
        EXPECT_EQ(world.Enemies().size() - before, frame.released) << "time scale " << frame.timeScale;
    }
}

TEST_F(SpawnerTest, AtTimeScaleZeroEnemiesHangStillAndNoneIsReleased) {
    spawner().spawnRate = 0.3f;
    world.RunFor(1.0);
    const auto enemies = world.Enemies();
    ASSERT_FALSE(enemies.empty());
    std::vector<Vector3> before;
    for (const engine::GameObject* enemy : enemies) before.push_back(enemy->position());
    world.time().timeScale = 0.0f;
    // These frames would last 2 s at normal speed, enough for several releases at a wait of 0.3 s.
    world.Frames(120);
    // The stored pointers are read again below, so a changed count has to stop the test here.
    ASSERT_EQ(world.Enemies().size(), enemies.size()) << "none released, none destroyed";
    for (std::size_t i = 0; i < enemies.size(); ++i) EXPECT_EQ(enemies[i]->position(), before[i]);
}
