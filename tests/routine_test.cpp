/*
 * Checks how coroutines started on a component are resumed, timed and stopped by the engine. Each
 * test starts routines of a small recording component, advances the world by a number of frames,
 * then compares the recorded lines or the scene's count of live routines. About 60 frames make one
 * second, so the frame counts are chosen to land just past the waits they test. Stopping is tested
 * through destruction, deactivation and a scene load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

// Starts routines on demand and records what they do.
class Runner : public engine::Component {
public:
    std::vector<std::string> log;
    int local = 0;

    // The name is taken by value so that it lives in the coroutine's own frame; a reference to the
    // caller's temporary would dangle after the first wait. With times 0 the loop is skipped, so
    // the routine ends without ever suspending.
    engine::Routine Count(std::string name, int times, float seconds) {
        int counted = 0;  // a local of its own in every start
        log.push_back(name + " started");
        while (counted < times) {
            co_await engine::WaitSeconds(seconds);
            counted += 1;
            log.push_back(name + " " + std::to_string(counted));
        }
    }
    engine::Routine Real(float seconds) {
        co_await engine::WaitRealSeconds(seconds);
        log.push_back("real done");
    }
    engine::Routine DestroyOwnObject() {
        co_await engine::NextFrame();
        scene().Destroy(gameObject());
        // Still writes to the component's own log, so the destruction asked for above must not
        // take effect before the routine's next wait.
        log.push_back("asked to be destroyed");
        co_await engine::NextFrame();
        // Reached only if the routine were resumed after its object had gone.
        log.push_back("never");
    }
    engine::Routine DeactivateOwnObject() {
        co_await engine::NextFrame();
        gameObject().SetActive(false);
        log.push_back("deactivated myself");
        co_await engine::NextFrame();
        log.push_back("never");
    }
};

struct RoutineTest : ::testing::Test {
    TestWorld world{[](engine::Scene& scene) {
        scene.CreateObject("a").AddComponent<Runner>();
        scene.CreateObject("b").AddComponent<Runner>();
    }};
    Runner* a = nullptr;
    Runner* b = nullptr;

    void SetUp() override {
        world.Start();
        a = world.scene().Find("a")->GetComponent<Runner>();
        b = world.scene().Find("b")->GetComponent<Runner>();
        world.Frames(1);
    }
};

}  // namespace

TEST_F(RoutineTest, AStartRunsAtOnceUntilItsFirstWaitAndEachStartHasItsOwnLocals) {
    a->StartRoutine(a->Count("x", 2, 0.5f));
    a->StartRoutine(a->Count("y", 1, 0.25f));
    EXPECT_EQ(a->log, (std::vector<std::string>{"x started", "y started"}));
    // One second covers all the waits: y ends at 0.25 s, x counts at 0.5 s and 1 s, which gives
    // the order expected below.
    world.Frames(60);
    EXPECT_EQ(a->log, (std::vector<std::string>{"x started", "y started", "y 1", "x 1", "x 2"}));
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    world.time().timeScale = 0.5f;
    a->StartRoutine(a->Count("scaled", 1, 1.0f));
    a->StartRoutine(a->Real(1.0f));
    world.Frames(61);
    EXPECT_EQ(a->log.back(), "real done");
    EXPECT_EQ(a->log.size(), 2u) << "the scaled second has only half passed";
    // About 121 frames in total, at half speed, bring the scaled clock just past its one second.
    world.Frames(60);
    EXPECT_EQ(a->log.back(), "scaled 1");
}

TEST_F(RoutineTest, AtTimeScaleZeroScaledWaitsNeverEndButFrameWorkGoesOn) {
    world.time().timeScale = 0.0f;
    a->StartRoutine(a->Count("frozen", 1, 0.1f));
    a->StartRoutine(a->Real(0.5f));
    const auto steps = world.time().stepCount;
    world.Frames(600);
    EXPECT_EQ(a->log, (std::vector<std::string>{"frozen started", "real done"}));
    EXPECT_EQ(world.time().stepCount, steps) << "no physics steps at time scale 0";
    EXPECT_EQ(world.time().deltaTime, 0.0f);
}

TEST_F(RoutineTest, ARoutineStopsWhenItsOwnerIsDestroyed) {
    b->StartRoutine(b->Count("b", 5, 0.1f));
    // The raw pointer b cannot tell that its component is gone, while this reference tests false
    // once it is.
    engine::Ref<Runner> keep(b);
    world.scene().Destroy(b->gameObject());
    world.Frames(60);
    EXPECT_FALSE(keep);
    EXPECT_EQ(world.scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedOnAnotherComponentBelongsToThatOnesObject) {
    // a starts a routine on b: it stops with b, not with a.
    b->StartRoutine(b->Count("on b", 3, 0.1f));
    world.scene().Destroy(a->gameObject());
    world.Frames(30);
    EXPECT_EQ(b->log.back(), "on b 3");
}

TEST_F(RoutineTest, DeactivationStopsARoutineForGood) {
    a->StartRoutine(a->Count("a", 3, 0.1f));
    a->gameObject().SetActive(false);
    // Longer than one 0.1 s wait, so a count falls due while the object is inactive.
    world.Frames(10);
    a->gameObject().SetActive(true);
    // Enough for all three counts, had the routine merely been paused.
    world.Frames(60);
    EXPECT_EQ(a->log, (std::vector<std::string>{"a started"}));
}

TEST_F(RoutineTest, ARoutineMayDestroyOrDeactivateItsOwnObject) {
    a->StartRoutine(a->DestroyOwnObject());
    b->StartRoutine(b->DeactivateOwnObject());
    world.Frames(5);
    EXPECT_EQ(world.scene().Find("a"), nullptr);
    EXPECT_EQ(b->log, (std::vector<std::string>{"deactivated myself"}));
    EXPECT_EQ(world.scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, UnloadingTheSceneStopsEveryRoutine) {
    a->StartRoutine(a->Count("a", 100, 0.1f));
    world.engine->LoadScene("main");
    // The routine needs about ten seconds to finish by itself, so after one frame only the load
    // can have ended it.
    world.Frames(1);
    EXPECT_EQ(world.scene().routines().Count(), 0u);
}

// Many routines at once, as a wave of enemies starts them: each object's own stop with it alone,
// those that end at once are freed by the next pass, and none is lost or resumed twice.
TEST_F(RoutineTest, RoutinesStartedInBulkEachRunAndStopWithTheirOwnObjectOnly) {
    std::vector<engine::Ref<Runner>> runners;
    for (int i = 0; i < 200; ++i) {
        Runner& runner = world.scene().CreateObject("wave").AddComponent<Runner>();
        runner.StartRoutine(runner.Count("r", 2, 0.1f));
        runner.StartRoutine(runner.Count("instant", 0, 0.0f));  // ends at its start
        runners.emplace_back(runner);
    }
    // Two per object; the instant ones have already ended but are counted until the next pass.
    EXPECT_EQ(world.scene().routines().Count(), 400u);
    world.Frames(1);
    EXPECT_EQ(world.scene().routines().Count(), 200u) << "the finished ones are freed";
    // Destroys the even-numbered half before any 0.1 s wait is over, leaving 100 routines to
    // finish.
    for (int i = 0; i < 200; i += 2) world.scene().Destroy(runners[i]->gameObject());
    world.Frames(30);
    EXPECT_EQ(world.scene().routines().Count(), 0u);
    for (int i = 1; i < 200; i += 2) {
        // Both starts log before any frame runs, hence "instant started" comes second; a lost or
        // repeated resume would change the lines after it.
        EXPECT_EQ(runners[i]->log, (std::vector<std::string>{"r started", "instant started", "r 1", "r 2"}));
    }
}
