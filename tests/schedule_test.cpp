/*
 * Checks a component's delayed and repeating calls by stepping a small world through fixed frames.
 * A test component schedules one call of each kind when it is created and records their runs; the
 * tests then slow time, cancel by name or destroy the owner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"

namespace {

class Scheduler : public engine::Component {
public:
    std::vector<double> ranAt;
    void OnCreate() override {
        InvokeRepeating(
            "tick", [this] { ranAt.push_back(time().time); }, 2.0f, 3.0f);
        Invoke(
            "once", [this] { onceRuns += 1; }, 1.0f);
    }
    int onceRuns = 0;
};

}  // namespace

TEST(Schedules, RunOnceOrAfterADelayAndThenEveryPeriodInScaledTime) {
    TestWorld world([](engine::Scene& scene) { scene.CreateObject("s").AddComponent<Scheduler>(); });
    world.Start();
    auto* s = world.scene().Find("s")->GetComponent<Scheduler>();
    EXPECT_TRUE(s->IsInvoking("tick"));
    world.Frames(600, 0.01f);  // 6 s
    EXPECT_EQ(s->onceRuns, 1);
    EXPECT_FALSE(s->IsInvoking("once"));
    // The ticks fall due at 2, 5, 8 and so on, so 6 s hold two. Each may come up to a frame late,
    // hence the tolerance of just over 0.01.
    ASSERT_EQ(s->ranAt.size(), 2u);
    EXPECT_NEAR(s->ranAt[0], 2.0, 0.011);
    EXPECT_NEAR(s->ranAt[1], 5.0, 0.011);
    world.time().timeScale = 0.5f;
    // Scaled time goes from 6 to 9 s and passes only the tick at 8.
    world.Frames(600, 0.01f);  // 3 s more of scaled time
    EXPECT_EQ(s->ranAt.size(), 3u);
}

TEST(Schedules, AreCancelledByNameOrWithTheirComponent) {
    TestWorld world([](engine::Scene& scene) {
        scene.CreateObject("a").AddComponent<Scheduler>();
        scene.CreateObject("b").AddComponent<Scheduler>();
    });
    world.Start();
    auto* a = world.scene().Find("a")->GetComponent<Scheduler>();
    auto* b = world.scene().Find("b")->GetComponent<Scheduler>();
    a->CancelInvoke("tick");
    EXPECT_FALSE(a->IsInvoking("tick"));
    EXPECT_TRUE(a->IsInvoking("once"));
    world.scene().Destroy(b->gameObject());
    world.Frames(300, 0.01f);
    EXPECT_TRUE(a->ranAt.empty());
    EXPECT_EQ(a->onceRuns, 1);
}
