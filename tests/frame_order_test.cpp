/*
 * Pins the order in which the engine runs a component's hooks, its routine, its scheduled call,
 * object destruction and scene loads. A recording component appends a word to one shared list as
 * each of its hooks runs, and the tests compare that list with an expected sequence after running
 * frames by hand. The list outlives a test, so a test that reads it clears it first. Frames of
 * length zero bring no physics step, while a frame as long as the fixed step brings one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

// Kept outside the component, so the entries a recorder makes while it is being disabled and
// destroyed can still be read after it is gone.
std::vector<std::string> calls;

class Recorder : public engine::Component {
public:
    void OnCreate() override { calls.push_back("create"); }
    void OnEnable() override { calls.push_back("enable"); }
    void OnStart() override {
        calls.push_back("start");
        // The expected lists put "routine started" straight after "start", ahead of the first step
        // and frame hooks.
        StartRoutine(Waits());
        // A zero delay does not mean at once: the call comes after the frame hook and before the
        // late hook of the same frame.
        Invoke(
            "scheduled", [] { calls.push_back("schedule"); }, 0.0f);
    }
    void OnStep() override { calls.push_back("step"); }
    void OnFrame() override { calls.push_back("frame"); }
    void OnLateFrame() override { calls.push_back("late"); }
    void OnDisable() override { calls.push_back("disable"); }
    void OnDestroy() override { calls.push_back("destroy"); }

    // The three waits resume at different points: after the step hook, after the frame hook of the
    // following frame, and after the late hook. In a world that runs zero-length frames the
    // routine stays at its first wait and adds nothing more to the list.
    engine::Routine Waits() {
        calls.push_back("routine started");
        co_await engine::NextPhysicsStep();
        calls.push_back("after step");
        co_await engine::NextFrame();
        calls.push_back("next frame");
        co_await engine::EndOfFrame();
        calls.push_back("end of frame");
    }
};

class Destroyer : public engine::Component {
public:
    engine::Ref<engine::GameObject> victim;
    void OnFrame() override {
        if (victim) scene().Destroy(*victim);
    }
};

}  // namespace

TEST(FrameOrder, HooksRoutinesSchedulesAndDestroysRunInTheDocumentedOrder) {
    calls.clear();
    TestWorld world([](engine::Scene& scene) { scene.CreateObject("recorder").AddComponent<Recorder>(); });
    world.Start();
    EXPECT_EQ(calls, (std::vector<std::string>{"create", "enable"})) << "set-up before any frame";

    // Equal to the frame length used below, so both of the next two frames hold one step.
    world.time().fixedDeltaTime = 0.02f;
    calls.clear();
    world.Frames(1, 0.02f);  // exactly one physics step
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "routine started", "step", "after step", "frame",
                                               "schedule", "late"}));
    calls.clear();
    // Start and the scheduled call do not repeat. The routine, left waiting for the next frame,
    // now passes its last two waits and ends.
    world.Frames(1, 0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"step", "frame", "next frame", "late", "end of frame"}));

    calls.clear();
    world.scene().Destroy(*world.scene().Find("recorder"));
    world.Frames(1, 0.0f);  // no physics step: the destroy happens at the end of the frame
    EXPECT_EQ(calls, (std::vector<std::string>{"frame", "late", "disable", "destroy"}));
}

TEST(FrameOrder, AnObjectDestroyedInAFrameIsGoneOnlyWhenTheFrameEnds) {
    calls.clear();
    TestWorld world([](engine::Scene& scene) {
        auto& destroyer = scene.CreateObject("destroyer").AddComponent<Destroyer>();
        destroyer.victim = scene.CreateObject("victim");
        destroyer.victim->AddComponent<Recorder>();
    });
    world.Start();
    // The list was not cleared after Start, so "create" and "enable" lead the expected sequence.
    world.Frames(1, 0.0f);
    // The victim, created after the destroyer, still runs its frame and late work in this frame.
    const std::vector<std::string> expected{"create",   "enable", "start",   "routine started", "frame",
                                            "schedule", "late",   "disable", "destroy"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(world.scene().Find("victim"), nullptr);
}

TEST(FrameOrder, ASceneLoadAskedForDuringAFrameTakesEffectAfterIt) {
    calls.clear();
    TestWorld world([](engine::Scene& scene) { scene.CreateObject("recorder").AddComponent<Recorder>(); },
                    {"main", "other"});
    world.AddScene("other", [](engine::Scene& scene) { scene.CreateObject("other object"); });
    world.Start();
    // Gets the start entries out of the way, so that the list compared below holds just one
    // ordinary frame and the teardown.
    world.Frames(1, 0.0f);
    calls.clear();
    engine::Ref<engine::GameObject> old = world.scene().Find("recorder");
    // Scenes are numbered from zero in the order of the names given above, so 1 is "other".
    world.engine->LoadScene(1);
    EXPECT_EQ(world.scene().name(), "main") << "nothing changes before the frame ends";
    world.Frames(1, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"frame", "late", "disable", "destroy"}));
    EXPECT_EQ(world.scene().name(), "other");
    EXPECT_EQ(world.scene().buildIndex(), 1);
    EXPECT_FALSE(old) << "a reference into the unloaded scene reads as empty";
}

TEST(FrameOrder, LoadingAnIndexThatNamesNoSceneIsLoggedAndIgnored) {
    TestWorld world([](engine::Scene&) {});
    world.Start();
    world.engine->LoadScene(7);
    // Gives a pending load its chance to happen, so the name is checked after the point where a
    // valid request would have taken effect.
    world.Frames(1);
    EXPECT_EQ(world.scene().name(), "main");
    ASSERT_EQ(world.logLines.size(), 1u);
    EXPECT_NE(world.logLines[0].find("build index 7"), std::string::npos);
}

// A component hidden before its first frame leaves the starts to come; shown again, it starts
// once, in the first frame or step after, and hiding and showing it again never starts it twice.
TEST(FrameOrder, AComponentHiddenBeforeItStartsStartsOnceWhenShownAgain) {
    calls.clear();
    TestWorld world([](engine::Scene& scene) { scene.CreateObject("recorder").AddComponent<Recorder>(); });
    world.Start();
    engine::GameObject& object = *world.scene().Find("recorder");
    object.SetActive(false);
    // Cleared after the hide, so that entries from set-up and hiding do not count below.
    calls.clear();
    world.Frames(5, 0.0f);
    EXPECT_TRUE(calls.empty());
    object.SetActive(true);
    world.Frames(1, 0.0f);
    // Hiding and showing between frames adds entries of its own, but must not bring back the
    // start.
    object.SetActive(false);
    object.SetActive(true);
    world.Frames(2, 0.0f);
    int starts = 0;
    for (const std::string& call : calls) starts += call == "start" ? 1 : 0;
    EXPECT_EQ(starts, 1);
    // The list begins at the first SetActive(true), so enabling is recorded before the start that
    // waits for the next frame.
    EXPECT_EQ(calls.front(), "enable");
    EXPECT_EQ(calls[1], "start");
}
