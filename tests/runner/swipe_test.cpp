#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "runner_world.h"

namespace {

using runner_test::RunnerWorld;
using runner_test::Vector2;

// The bare runner, running at the cruising speed from the first frame, one physics step a frame.
class SwipeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.OneStepPerFrame();
        world.NoRamp();
        world.StartRun();
    }

    float x() { return world.playerObject().position().x; }
    float speed() { return world.player().currentSpeed; }
    float cruising() { return world.manager().playerSpeed; }
    float burst() { return world.manager().speedIncreaseFactor * RunnerWorld::kFrame; }
    bool effectShown() { return world.Shown("speedEffect"); }
    // Long enough for a lane change and its lean to end.
    void WaitTurn() { world.RunFor(world.manager().turnTime + 0.1); }

    RunnerWorld world;
};

}  // namespace

TEST_F(SwipeTest, AReleaseWithNoPressReadSinceTheStartOrAPressAtColumnZeroMakesNoSwipe) {
    EXPECT_FLOAT_EQ(speed(), cruising());
    // Pressed on the start screen, released while running: the press was never read.
    RunnerWorld held;
    held.OneStepPerFrame();
    held.NoRamp();
    held.input().QueuePointerDown({300, 100});
    held.Frames(1);
    held.manager().StartGame();
    held.Frames(2);
    held.input().QueuePointerMove({700, 500});
    held.Frames(1);
    held.input().QueuePointerUp({1100, 700});
    held.Frames(1);
    held.RunFor(held.manager().turnTime + 0.1);
    EXPECT_EQ(held.playerObject().position().x, 0.0f) << "no lane change";
    EXPECT_FLOAT_EQ(held.player().currentSpeed, held.manager().playerSpeed) << "no burst";

    world.Swipe({0, 100}, {1100, 700});
    WaitTurn();
    EXPECT_EQ(x(), 0.0f) << "a press at column 0 changes no lane";
    EXPECT_FLOAT_EQ(speed(), cruising()) << "and gives no burst";
    EXPECT_FALSE(effectShown());
}

// The press in the middle of the turn is not read, so the release after it is measured from the
// first swipe's press: a second swipe to the right, not a short one that changes nothing.
TEST_F(SwipeTest, PressesAndReleasesDuringATurnAreNotRead) {
    world.Swipe({300, 360}, {900, 360});
    world.Frames(2);
    ASSERT_GT(x(), 0.0f) << "turning";
    world.input().QueuePointerDown({1000, 360});
    world.Frames(1);
    world.input().QueuePointerUp({200, 360});  // a swipe to the left, inside the turn
    world.Frames(1);
    world.input().QueuePointerDown({1000, 360});
    world.Frames(1);
    WaitTurn();
    EXPECT_FLOAT_EQ(x(), 4.0f) << "the swipe to the left inside the turn was not read";
    world.input().QueuePointerUp({900, 360});
    world.Frames(1);
    WaitTurn();
    EXPECT_FLOAT_EQ(x(), 8.0f) << "measured from the press at 300, the last one read";
}

TEST_F(SwipeTest, ADiagonalSwipeGivesABurstAndALaneChange) {
    world.Swipe({300, 150}, {900, 600});
    EXPECT_FLOAT_EQ(speed(), cruising() + burst());
    EXPECT_TRUE(effectShown());
    WaitTurn();
    EXPECT_FLOAT_EQ(x(), 4.0f);
}

TEST_F(SwipeTest, ShortSwipesUnderTheThresholdsDoNothing) {
    const float w = 1280.0f * world.manager().horizontalSwipeThreshold;
    const float h = 720.0f * world.manager().verticalSwipeThreshold;
    world.Swipe({600, 300}, {600 + 0.9f * w, 300 + 0.9f * h});
    WaitTurn();
    EXPECT_EQ(x(), 0.0f);
    EXPECT_FLOAT_EQ(speed(), cruising());
    world.Swipe({600, 300}, {600, 300 - 1.1f * h});
    EXPECT_FLOAT_EQ(speed(), cruising() + burst()) << "a downward swipe counts as well";
}

struct KeySwipe {
    const char* name;
    engine::Key key;
    float endX;
    bool bursts;
};

void PrintTo(const KeySwipe& value, std::ostream* out) { *out << value.name; }

class ArrowKey : public SwipeTest, public ::testing::WithParamInterface<KeySwipe> {};

TEST_P(ArrowKey, StandsForASwipe) {
    const KeySwipe& swipe = GetParam();
    world.input().QueueKey(swipe.key, true);
    world.Frames(1);
    EXPECT_EQ(speed() > cruising(), swipe.bursts);
    world.input().QueueKey(swipe.key, false);
    WaitTurn();
    EXPECT_FLOAT_EQ(x(), swipe.endX);
}

INSTANTIATE_TEST_SUITE_P(Keys, ArrowKey,
                         ::testing::Values(KeySwipe{"Right", engine::Key::Right, 4.0f, false},
                                           KeySwipe{"Left", engine::Key::Left, -4.0f, false},
                                           KeySwipe{"Up", engine::Key::Up, 0.0f, true},
                                           KeySwipe{"Down", engine::Key::Down, 0.0f, true}),
                         [](const ::testing::TestParamInfo<KeySwipe>& info) { return info.param.name; });

// At the cruising speed a burst holds for a second after its release, then wears off by a tenth
// of the factor per second; the effect goes with the first frame that begins at or below the
// cruising speed.
TEST_F(SwipeTest, ABurstHoldsForASecondThenDecaysAndItsEffectIsHidden) {
    world.SwipeUp();
    const double released = world.time().time;
    const float burstSpeed = speed();
    EXPECT_FLOAT_EQ(burstSpeed, cruising() + burst());
    EXPECT_TRUE(effectShown());
    while (world.time().time < released + 1.0 - 1e-6) {
        EXPECT_FLOAT_EQ(speed(), burstSpeed);
        world.Frames(1);
    }
    EXPECT_NEAR(speed(), burstSpeed - world.manager().speedIncreaseFactor * RunnerWorld::kFrame / 10.0f,
                1e-4f)
        << "the first frame a second after the release decays a frame's worth";
    int frames = 0;
    while (speed() > cruising() && frames++ < 600) {
        EXPECT_TRUE(effectShown());
        world.Frames(1);
    }
    EXPECT_TRUE(effectShown()) << "the frame that brings the speed down still began above it";
    world.Frames(1);
    EXPECT_FALSE(effectShown());
    const float settled = speed();
    world.RunFor(1.0);
    EXPECT_EQ(speed(), settled) << "no further decay";
}

// The effect goes with the player, clear of the rows of cars ahead that the player has to read.
TEST_F(SwipeTest, EachBurstAddsToTheLastAndTheEffectSitsWithThePlayer) {
    world.SwipeUp();
    world.SwipeUp();
    EXPECT_FLOAT_EQ(speed(), cruising() + 2.0f * burst());
    for (int frame = 0; frame < 30; ++frame) {
        world.Frames(1);
        const engine::Vector3 off = world.Object("speedEffect").position() - world.playerObject().position();
        ASSERT_LT(off.Magnitude(), 1.0f) << "frame " << frame;
    }
}
