#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/components/audio_source.h"
#include "runner_world.h"

namespace {

using platform::runner_template::GameState;
using runner_test::DeathCounter;
using runner_test::RunnerWorld;
using runner_test::Vector3;

// The bare runner, one physics step a frame, with a parked car in the player's way.
class CarTest : public ::testing::Test {
protected:
    void SetUp() override { world.OneStepPerFrame(); }

    // Runs until the player meets the car (its flags are set), at most two seconds.
    bool RunIntoCar(const platform::runner_template::CarController& car) {
        for (int frame = 0; frame < 120; ++frame) {
            world.Frames(1);
            if (car.stopMoving) return true;
        }
        return false;
    }
    engine::Rigidbody3D& BodyOf(platform::runner_template::CarController& car) {
        return *car.gameObject().GetComponent<engine::Rigidbody3D>();
    }

    RunnerWorld world;
    DeathCounter deaths;
};

struct Hit {
    const char* name;
    bool cruising;  // at the cruising speed, or still ramping up below it
    float health;
    bool dies;
};

void PrintTo(const Hit& value, std::ostream* out) { *out << value.name; }

class CarHit : public CarTest, public ::testing::WithParamInterface<Hit> {};

}  // namespace

// Below the cruising speed a hit costs health and knocks the player aside; at the cruising speed,
// or once the health is used up, it kills at once.
TEST_P(CarHit, KnocksOrKills) {
    const Hit& hit = GetParam();
    world.manager().initialSpeed = hit.cruising ? world.manager().playerSpeed : 10.0f;
    world.player().initialHealth = hit.health;
    world.StartRun();
    world.SwipeUp();
    ASSERT_TRUE(world.Shown("speedEffect"));
    auto& car = world.AddCar({0.0f, 0.75f, world.playerObject().position().z + 6.0f});
    ASSERT_TRUE(RunIntoCar(car));
    const float speedAtHit = world.player().currentSpeed;
    EXPECT_EQ(speedAtHit >= world.manager().playerSpeed, hit.cruising);

    EXPECT_LT(world.player().initialHealth, hit.health) << "the impact's impulse is taken off";
    EXPECT_TRUE(car.stopTurning);
    EXPECT_EQ(BodyOf(car).constraints(), engine::kConstraintsNone) << "the car may tumble";
    EXPECT_EQ(deaths.count(), hit.dies ? 1 : 0);
    EXPECT_EQ(world.manager().gameState, hit.dies ? GameState::Dead : GameState::Playing);
    EXPECT_EQ(world.playerBody().constraints() == engine::kConstraintsNone, hit.dies);
    EXPECT_EQ(world.camera().Shaking(), hit.dies);
    EXPECT_EQ(world.Shown("speedEffect"), !hit.dies) << "a death puts the burst's effect away";

    world.RunFor(1.0);
    EXPECT_EQ(deaths.count(), hit.dies ? 1 : 0) << "raised once";
    if (!hit.dies) {
        EXPECT_GT(world.player().currentSpeed, speedAtHit) << "still running, and ramping up";
        EXPECT_EQ(world.playerObject().position().y, 1.0f) << "upright at its height";
    }
}

INSTANTIATE_TEST_SUITE_P(Hits, CarHit,
                         ::testing::Values(Hit{"BelowCruisingWithHealthLeft", false, 1000.0f, false},
                                           Hit{"AtCruisingSpeed", true, 1000.0f, true},
                                           Hit{"BelowCruisingUsingUpTheHealth", false, 0.01f, true}),
                         [](const ::testing::TestParamInfo<Hit>& info) { return info.param.name; });

// The knock is 40 sideways (away from the car's side, to the left for a car exactly in line) and
// 2 x (200 - speed) forward, for one physics step on top of the run.
TEST_F(CarTest, ACarKnocksThePlayerAwayFromItsSide) {
    world.player().initialHealth = 1000.0f;
    world.manager().initialSpeed = 10.0f;
    world.StartRun();
    for (const float carX : {0.6f, -0.6f, 0.0f}) {
        engine::Vector3 at = world.playerObject().position();
        at.x = 0.0f;
        world.playerObject().SetPosition(at);
        auto& car = world.AddCar({carX, 0.75f, at.z + 6.0f});
        ASSERT_TRUE(RunIntoCar(car)) << carX;
        const float before = world.playerObject().position().x;
        world.Frames(1);
        const float moved = world.playerObject().position().x - before;
        const float expected =
            (carX < 0.0f ? 40.0f : -40.0f) / world.playerBody().mass() * RunnerWorld::kFrame;
        EXPECT_NEAR(moved, expected, 0.3f * std::fabs(expected)) << "car at x " << carX;
        world.scene().Destroy(car.gameObject());
        world.RunFor(0.5);
    }
}

// Cars met in the same physics step each give their own knock: two cars at the same distance on
// either side push the player sideways by as much each way.
TEST_F(CarTest, TwoCarsMetInOneStepEachGiveTheirOwnKnock) {
    world.player().initialHealth = 1000.0f;
    world.manager().initialSpeed = 10.0f;
    world.StartRun();
    const float z = world.playerObject().position().z + 6.0f;
    auto& left = world.AddCar({-1.3f, 0.75f, z});
    auto& right = world.AddCar({1.3f, 0.75f, z});
    ASSERT_TRUE(RunIntoCar(left));
    ASSERT_TRUE(right.stopMoving) << "both met in the same step";
    const engine::Vector3 before = world.playerObject().position();
    world.Frames(1);
    const engine::Vector3 moved = world.playerObject().position() - before;
    const float oneKnockSideways = 40.0f / world.playerBody().mass() * RunnerWorld::kFrame;
    EXPECT_NEAR(moved.x, 0.0f, 0.3f * oneKnockSideways) << "net 0 sideways";
}

// Two pushes of torque, then, at the end of the next frame, the spin at the full angular speed about
// each axis it turned about (all at the same rate), whatever the car's side; nothing that is not a
// number reaches the physics.
TEST(DeathSpin, EndsAtTheFullAngularSpeedAndStaysFinite) {
    for (const float carX : {0.0f, 0.8f, -1.2f}) {
        RunnerWorld world;
        world.OneStepPerFrame();
        world.NoRamp();
        world.StartRun();
        auto& car = world.AddCar({carX, 0.75f, world.playerObject().position().z + 6.0f});
        for (int frame = 0; frame < 120 && !car.stopMoving; ++frame) world.Frames(1);
        ASSERT_TRUE(car.stopMoving) << carX;
        world.Frames(1);
        const engine::Rigidbody3D& body = *world.playerObject().GetComponent<engine::Rigidbody3D>();
        const engine::Vector3 spin = body.angularVelocity();
        EXPECT_TRUE(std::isfinite(spin.x) && std::isfinite(spin.y) && std::isfinite(spin.z)) << carX;
        EXPECT_NEAR(spin.Magnitude(), world.player().maxAngularVelocity, 1e-3f) << carX;
        float rate = 0.0f;
        for (const float about : {spin.x, spin.y, spin.z}) {
            if (about == 0.0f) continue;
            if (rate == 0.0f) rate = std::fabs(about);
            EXPECT_NEAR(std::fabs(about), rate, 1e-3f) << carX;
        }
        world.Frames(30);
        EXPECT_TRUE(std::isfinite(world.playerObject().position().x)) << carX;
    }
}

// Once dead the player is not pushed any more, reads no swipe and ignores cars.
TEST_F(CarTest, OutsideThePlayingStateThePlayerNeitherRunsNorSwipesNorMeetsCars) {
    world.StartRun();
    world.manager().gameState = GameState::Dead;
    world.playerBody().SetVelocity({0.0f, 0.0f, 5.0f});
    const float z = world.playerObject().position().z;
    const double t = world.time().time;
    world.SwipeRight();
    world.RunFor(0.5);
    EXPECT_EQ(world.playerObject().position().x, 0.0f);
    const double speed = (world.playerObject().position().z - z) / (world.time().time - t);
    EXPECT_NEAR(speed, 5.0, 0.3) << "coasting at its own speed, not pushed at the run's";
    auto& car = world.AddCar({0.0f, 0.75f, world.playerObject().position().z + 4.0f});
    world.RunFor(1.0);
    EXPECT_FALSE(car.stopMoving);
    EXPECT_EQ(world.player().initialHealth, 5.0f);
    EXPECT_EQ(deaths.count(), 0);
}

namespace {

int GoldSoundsPlayed(RunnerWorld& world) {
    int plays = 0;
    for (engine::AudioSource* source : world.scene().FindObjectsOfType<engine::AudioSource>(true)) {
        if (source->clip == "gold") plays += source->PlayCount();
    }
    return plays;
}

}  // namespace

TEST_F(CarTest, GoldIsCollectedOnlyWhilePlayingAndKeptUnderTheCoinManager) {
    world.manager().initialSpeed = world.manager().playerSpeed;
    world.StartRun();
    engine::GameObject& coin = world.AddGold(world.playerObject().position() + Vector3{0, 0, 5});
    world.RunFor(0.5);
    EXPECT_EQ(world.coins().coins, 1);
    EXPECT_FALSE(coin.ActiveSelf());
    EXPECT_EQ(coin.parent(), &world.coins().gameObject());
    EXPECT_EQ(GoldSoundsPlayed(world), 1);

    world.manager().gameState = GameState::Dead;
    engine::GameObject& left = world.AddGold(world.playerObject().position() + Vector3{0, 0, 5});
    world.RunFor(0.5);
    EXPECT_EQ(world.coins().coins, 1);
    EXPECT_TRUE(left.ActiveSelf());
    EXPECT_EQ(left.parent(), nullptr);
}

// The death event outlives the scene: every subscriber of the runner's leaves with it.
TEST(PlayerDied, HasNoSubscriberLeftOnceTheRunnerIsGoneAndRaisesNothing) {
    {
        RunnerWorld world(RunnerWorld::kRoad);
        EXPECT_TRUE(runner::PlayerController::PlayerDied.HasSubscribers());
        world.engine().LoadScene(std::string_view("launcher"));
        world.Frames(1);
        EXPECT_FALSE(runner::PlayerController::PlayerDied.HasSubscribers());
        world.engine().LoadScene(std::string_view("runner"));
        world.Frames(1);
        EXPECT_TRUE(runner::PlayerController::PlayerDied.HasSubscribers());
    }
    EXPECT_FALSE(runner::PlayerController::PlayerDied.HasSubscribers());
    runner::PlayerController::PlayerDied.Raise();
}
