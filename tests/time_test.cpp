/*
 * Checks how frame time becomes fixed steps: a counter component tallies its OnStep calls while
 * the tests vary time scale, step period and frame length. SetUp starts the world before it looks
 * the counter up by name.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

class StepCounter : public engine::Component {
public:
    int steps = 0;
    float periodSeen = 0.0f;
    void OnStep() override {
        steps += 1;
        // Read inside a step, where deltaTime gives the step period instead of the frame's time.
        periodSeen = time().deltaTime;
    }
};

struct TimeTest : ::testing::Test {
    TestWorld world{[](engine::Scene& scene) { scene.CreateObject("counter").AddComponent<StepCounter>(); }};
    StepCounter* counter = nullptr;
    void SetUp() override {
        world.Start();
        counter = world.scene().Find("counter")->GetComponent<StepCounter>();
    }
};

}  // namespace

TEST_F(TimeTest, PhysicsStepsAccumulateScaledTimeAndSeeThePeriodAsFrameTime) {
    struct Case {
        float scale;
        float period;
        float frame;
        int frames;
        int steps;
    };
    // Steps are frames times frame length times scale, divided by period: the second case gives
    // 100 x 0.02 x 0.5 / 0.02 = 50.
    for (const Case& c : {Case{1.0f, 0.02f, 0.01f, 100, 50}, Case{0.5f, 0.02f, 0.02f, 100, 50},
                          Case{1.0f, 0.001f, 0.01f, 10, 100}, Case{0.05f, 0.001f, 0.02f, 10, 10}}) {
        world.time().timeScale = c.scale;
        world.time().fixedDeltaTime = c.period;
        const int before = counter->steps;
        world.Frames(c.frames, c.frame);
        // One step of slack, since the cases share a world and leftover time can carry into the
        // next.
        EXPECT_NEAR(counter->steps - before, c.steps, 1) << "scale " << c.scale << " period " << c.period;
        EXPECT_FLOAT_EQ(counter->periodSeen, c.period);
    }
}

TEST_F(TimeTest, ALongFrameCatchesUpAtMostAThirdOfASecond) {
    world.Frames(1, 5.0f);
    EXPECT_EQ(counter->steps, 16);  // (1/3) / 0.02
    EXPECT_NEAR(world.time().deltaTime, 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(world.time().unscaledDeltaTime, 5.0f, 1e-6);
}

TEST_F(TimeTest, TimeScaleAndStepPeriodOutliveASceneLoad) {
    world.time().timeScale = 0.05f;
    world.time().fixedDeltaTime = 0.001f;
    world.engine->LoadScene("main");
    world.Frames(1);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.05f);
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.001f);
}
