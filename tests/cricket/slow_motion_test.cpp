/*
 * Checks how slow motion drops the engine's time scale and brings it back, first with the
 * controller alone and then in a cricket match. DoSlowmotion sets the scale and a finer physics
 * step at once; the frames that follow raise the scale by real time, not scaled time, until it is
 * 1, while the step stays fine. The last test joins this to the bowler, whose wait is counted in
 * scaled time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cricket/time_manager.h"
#include "cricket_world.h"
#include "tests/engine_fixture.h"

namespace {

// The slow-motion controller alone, in a scene of its own.
class SlowMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        world.Frames(1);
    }
    cricket::TimeManager& controller() { return *world.scene().FindObjectOfType<cricket::TimeManager>(); }

    // Real seconds of frames of `dt` until the time scale is 1 again; -1 if it never is in 10 s.
    double SecondsToRecover(float dt) {
        // Adds up the real frame lengths and not the scaled time. Whole frames are counted, so the
        // result can be up to one `dt` above the exact time.
        double elapsed = 0.0;
        while (world.time().timeScale < 1.0f && elapsed < 10.0) {
            world.Frames(1, dt);
            elapsed += dt;
        }
        return world.time().timeScale < 1.0f ? -1.0 : elapsed;
    }

    // GoogleTest builds a new fixture for each test, so a scale or step left by one test does not
    // reach the next.
    TestWorld world{
        [](engine::Scene& scene) { scene.CreateObject("TM").AddComponent<cricket::TimeManager>(); }};
};

}  // namespace

TEST_F(SlowMotionTest, DropsToAFactorOfTwentyAndRecoversIn1Point9RealSeconds) {
    // The passes share one world, so from the second on the step is already 0.001 when
    // DoSlowmotion is called. A step worked out from the current one would come to 0.00005 and
    // fail.
    for (const float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.1f}) {
        controller().DoSlowmotion();
        EXPECT_EQ(world.time().timeScale, 0.05f);
        EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.001f);
        world.Frames(1, dt);
        // With `dt` 0.1 the scale goes from 0.05 to 0.1. Counted in scaled time the rise would be
        // a twentieth of that.
        EXPECT_NEAR(world.time().timeScale, 0.05f + 0.5f * dt, 1e-5f) << "0.5 per real second, dt " << dt;
        // The way back is (1 - 0.05) / 0.5 = 1.9 s. The added `dt` is the frame already run above.
        EXPECT_NEAR(SecondsToRecover(dt) + dt, 1.9, dt + 1e-3) << "dt " << dt;
        EXPECT_EQ(world.time().timeScale, 1.0f) << "dt " << dt;
        EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.001f) << "the finer step stays, dt " << dt;
    }
}

TEST_F(SlowMotionTest, ASecondSlowMotionStartsAfresh) {
    controller().DoSlowmotion();
    // One second of frames brings the scale to about 0.55, so the second call comes in
    // mid-recovery and must still take the full 1.9 s.
    world.Frames(60);
    ASSERT_GT(world.time().timeScale, 0.5f);
    controller().DoSlowmotion();
    EXPECT_EQ(world.time().timeScale, 0.05f);
    EXPECT_NEAR(SecondsToRecover(1.0f / 60.0f), 1.9, 1.0 / 60.0 + 1e-3);
}

TEST_F(SlowMotionTest, EachFrameLeavesTheTimeScaleWithinZeroAndOne) {
    struct Case {
        float setTo;
        float afterAFrame;
    };
    // -2 plus a frame's rise is still below zero and is held at 0. From 0 the scale climbs again,
    // because the rise does not depend on the scale.
    for (const Case& c : std::vector<Case>{{3.0f, 1.0f}, {1.0f, 1.0f}, {-2.0f, 0.0f}, {0.0f, 0.5f / 60.0f}}) {
        world.time().timeScale = c.setTo;
        world.Frames(1);
        EXPECT_NEAR(world.time().timeScale, c.afterAFrame, 1e-6f) << "set to " << c.setTo;
    }
}

TEST_F(SlowMotionTest, TheSceneMaySetItsOwnFactorAndLength) {
    controller().slowdownFactor = 0.25f;
    controller().slowdownLength = 1.0f;
    controller().DoSlowmotion();
    EXPECT_EQ(world.time().timeScale, 0.25f);
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.005f);
    // The rise is 1 / slowdownLength per real second, so (1 - 0.25) / 1 = 0.75 s; the step above
    // is 0.25 * 0.02.
    EXPECT_NEAR(SecondsToRecover(1.0f / 60.0f), 0.75, 1.0 / 60.0 + 1e-3);
}

// Every release slows time, so the bowler's 1 s of scaled waiting takes about 1.9 s of real time.
// The ball is taken away at once, so that no wicket or boundary slows time again.
TEST(SlowMotionInPlay, EveryReleaseSlowsTimeAndTheBowlersWaitStretches) {
    CricketWorld world;
    world.Frames(1);
    world.manager().PlayGame();
    world.RunUntilRelease();
    EXPECT_EQ(world.time().timeScale, 0.05f) << "at the release";
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.001f);
    world.scene().Destroy(*world.LiveBall());
    const engine::Animator& bowling = *world.Object("Bowler").GetComponent<engine::Animator>();
    ASSERT_TRUE(bowling.GetBool("throw"));
    const double released = world.time().unscaledTime;
    double recovered = -1.0;
    // The "throw" flag falls when the bowler's wait ends, which is what is timed here; 5 real
    // seconds is the limit.
    while (bowling.GetBool("throw") && world.time().unscaledTime < released + 5.0) {
        world.Frames(1);
        if (recovered < 0.0 && world.time().timeScale == 1.0f) recovered = world.time().unscaledTime;
    }
    // During the recovery the scale averages (0.05 + 1) / 2 = 0.525, so 1.9 real seconds hold
    // 0.9975 scaled ones. The 1 s wait therefore ends almost together with the recovery.
    EXPECT_NEAR(world.time().unscaledTime - released, 1.9, 0.05) << "the wait, in real seconds";
    EXPECT_NEAR(recovered - released, 1.9, 0.05) << "back to normal speed";
    world.Frames(60);
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.001f) << "the finer step stays at normal speed";
}
