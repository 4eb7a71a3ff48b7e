#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "runner_world.h"

namespace {

using engine::Quaternion;
using runner_test::RunnerWorld;

// The bare runner at the cruising speed, one physics step a frame.
class MotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.OneStepPerFrame();
        world.NoRamp();
        world.StartRun();
    }

    void PlaceAt(float x) {
        engine::Vector3 at = world.playerObject().position();
        at.x = x;
        world.playerObject().SetPosition(at);
        world.Frames(1);
    }
    float x() { return world.playerObject().position().x; }
    // The heading about the vertical, in degrees from -180 to 180.
    float Yaw() {
        const float yaw = world.playerObject().eulerAngles().y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }
    // Runs until the turn and its lean are surely over; the largest heading seen on the way.
    float WidestYaw() {
        float widest = 0.0f;
        const double until = world.time().time + world.manager().turnTime + 0.1;
        while (world.time().time < until) {
            if (std::fabs(Yaw()) > std::fabs(widest)) widest = Yaw();
            world.Frames(1);
        }
        return widest;
    }
    float angle() { return world.manager().rotateAngle; }

    RunnerWorld world;
};

struct LaneChange {
    const char* name;
    float fromX;
    bool right;
    float toX;
    bool leans;
};

void PrintTo(const LaneChange& value, std::ostream* out) { *out << value.name; }

class LaneChangeFrom : public MotionTest, public ::testing::WithParamInterface<LaneChange> {};

}  // namespace

// Lanes are 4 apart from -8 to 8; a turn starts from the whole unit nearest to the player and a
// target beyond the outer lanes is refused, while the lean plays wherever the player is strictly
// inside them.
TEST_P(LaneChangeFrom, EndsOnItsTargetWithTheHeadingRestored) {
    const LaneChange& change = GetParam();
    PlaceAt(change.fromX);
    if (change.right) {
        world.SwipeRight();
    } else {
        world.SwipeLeft();
    }
    const float widest = WidestYaw();
    EXPECT_FLOAT_EQ(x(), change.toX);
    EXPECT_LT(Quaternion::Angle(world.playerObject().rotation(), Quaternion::Identity()), 0.01f)
        << "back to the heading it had";
    if (change.leans) {
        EXPECT_NEAR(widest, change.right ? angle() : -angle(), 0.5f);
    } else {
        EXPECT_EQ(widest, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Lanes, LaneChangeFrom,
                         ::testing::Values(LaneChange{"MiddleToLeft", 0.0f, false, -4.0f, true},
                                           LaneChange{"FourToTheOuterLane", 4.0f, true, 8.0f, true},
                                           LaneChange{"AfterAKnockNotRealigned", 1.5f, true, 6.0f, true},
                                           LaneChange{"HalfGoesToEven", 2.5f, true, 6.0f, true},
                                           LaneChange{"RefusedFromSevenButLeaning", 7.0f, true, 7.0f, true},
                                           LaneChange{"RefusedAtTheRightEdge", 8.0f, true, 8.0f, false},
                                           LaneChange{"RefusedAtTheLeftEdge", -8.0f, false, -8.0f, false}),
                         [](const ::testing::TestParamInfo<LaneChange>& info) { return info.param.name; });

// A refused turn lets the next swipe be read after one physics step, even while its lean plays on.
TEST_F(MotionTest, AfterARefusedTurnTheNextSwipeIsReadAtOnce) {
    for (const float from : {8.0f, 7.0f}) {
        PlaceAt(from);
        world.SwipeRight();
        world.SwipeLeft();
        WidestYaw();
        EXPECT_FLOAT_EQ(x(), from - 4.0f) << "from " << from;
    }
}

TEST_F(MotionTest, ALaneChangeTakesOneTurnTimeAndMovesEvenly) {
    world.SwipeRight();
    EXPECT_EQ(x(), 0.0f) << "the turn waits for the next physics step";
    world.Frames(1);
    const float first = x();
    EXPECT_NEAR(first, 4.0f * RunnerWorld::kFrame / world.manager().turnTime, 1e-3f);
    world.Frames(1);
    EXPECT_NEAR(x() - first, 4.0f * RunnerWorld::kFrame / world.manager().turnTime, 1e-3f);
    world.RunFor(world.manager().turnTime);
    EXPECT_FLOAT_EQ(x(), 4.0f);
}

// The lean's target is a heading, not a turn by the angle: from a heading of 10 degrees both
// lane changes lean to the rotate angle and come back to 10.
TEST_F(MotionTest, TheLeanHeadsForTheRotateAngleItselfAndComesBack) {
    world.playerObject().SetEulerAngles({0.0f, 10.0f, 0.0f});
    world.Frames(1);
    for (int lane = 1; lane <= 2; ++lane) {
        world.SwipeRight();
        EXPECT_NEAR(WidestYaw(), angle(), 0.5f) << "lane change " << lane;
        EXPECT_NEAR(Yaw(), 10.0f, 0.01f) << "lane change " << lane;
    }
    EXPECT_FLOAT_EQ(x(), 8.0f);
}

namespace {

// The bare runner whose ramp runs from 10 to 20 with the factor 100: a sixtieth of a second's worth,
// 5/3, every half second.
class RampTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.OneStepPerFrame();
        world.manager().initialSpeed = 10.0f;
        world.manager().playerSpeed = 20.0f;
        world.manager().speedIncreaseFactor = 100.0f;
    }
    float speed() { return world.player().currentSpeed; }
    static constexpr float kStep = 100.0f / 60.0f;

    RunnerWorld world;
};

}  // namespace

TEST_F(RampTest, RisesEveryHalfSecondAndEndsExactlyOnTheCruisingSpeed) {
    world.StartRun();
    const double started = world.time().time;
    EXPECT_NEAR(speed(), 10.0f + kStep, 1e-4f) << "the first rise comes at once";
    world.RunFor(0.25);
    EXPECT_NEAR(speed(), 10.0f + kStep, 1e-4f);
    world.RunFor(0.5);
    EXPECT_NEAR(speed(), 10.0f + 2.0f * kStep, 1e-4f);
    while (speed() != 20.0f && world.time().time < started + 10.0) world.Frames(1);
    EXPECT_EQ(speed(), 20.0f);
    EXPECT_NEAR(world.time().time - started, 2.75, 0.35) << "six rises, a half second apart";
    world.RunFor(1.0);
    EXPECT_EQ(speed(), 20.0f) << "and no more";
}

TEST_F(RampTest, APlayerSetUpOutsideThePlayingStateRunsAtTheCruisingSpeedAtOnce) {
    ASSERT_EQ(world.manager().gameState, platform::runner_template::GameState::Start);
    world.playerObject().SetActive(true);
    world.Frames(1);
    EXPECT_EQ(speed(), 20.0f);
}

TEST_F(RampTest, LeavingThePlayingStateDuringTheRampEndsItAtTheNextRise) {
    world.StartRun();
    world.RunFor(0.2);
    world.manager().gameState = platform::runner_template::GameState::Dead;
    EXPECT_LT(speed(), 20.0f);
    world.RunFor(0.4);
    EXPECT_EQ(speed(), 20.0f);
}
