/*
 * Runs mini-games from the pack and checks how a pause starts and ends and where Escape leads.
 * PackPlay owns the engine, loads a scene and turns keys and clicks into queued input followed by
 * frames, which the input needs to take effect. The tests then compare the paused state, the
 * clocks and the active scene before and after.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "shell/pause_menu.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A base of PackPlay so that the registry is filled before the engine is built from it: base
// classes are constructed before members.
struct Pack {
    engine::SceneRegistry registry;
    Pack() { app::RegisterPack(registry); }
};

// The pack with its interface, started in one of its mini-games.
struct PackPlay : Pack {
    engine::Engine engine{registry};
    engine::InterfaceEvents interface;

    explicit PackPlay(const char* scene) {
        engine.SetInterfaceHandler(&interface);
        engine.SetPausedFrameHandler(shell::PauseMenu::WhilePaused);
        engine.LoadSceneNow(scene);
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }
    // Press and release fall in separate frames, so the game sees the key held for a frame instead
    // of both changes at once.
    void Key(engine::Key key) {
        engine.input().QueueKey(key, true);
        Frames(1);
        engine.input().QueueKey(key, false);
        Frames(1);
    }
    // Clicks the centre of the widget's current rectangle. If the object is missing, the assertion
    // returns from this function only and the calling test goes on.
    void Click(const char* path) {
        const engine::GameObject* object = engine.activeScene()->Find(path);
        ASSERT_NE(object, nullptr) << path;
        const engine::ScreenRect rect = object->GetComponent<engine::Widget>()->Rect();
        const engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        engine.input().QueuePointerDown(centre);
        Frames(1);
        engine.input().QueuePointerUp(centre);
        Frames(1);
    }
    // The screen may be absent, or present but inactive; both count as not shown.
    bool PausedScreenShown() {
        const engine::GameObject* screen = engine.activeScene()->Find("pauseCanvas/pausedScreen");
        return screen && screen->ActiveInHierarchy();
    }
    std::string Scene() { return engine.activeScene()->name(); }
};

// A way in paired with a way out. The lambdas used here capture nothing, so they convert to plain
// function pointers.
struct Pausing {
    const char* name;
    void (*pause)(PackPlay&);
    void (*resume)(PackPlay&);
};

// Every way in and every way out, in a mini-game of each kind (2D physics, 3D physics, interface).
TEST(Pause, StartsByKeyButtonOrFocusAndEndsOnlyByThePlayer) {
    const Pausing ways[] = {
        {"P, then P", [](PackPlay& p) { p.Key(engine::Key::P); }, [](PackPlay& p) { p.Key(engine::Key::P); }},
        {"the pause button, then Resume", [](PackPlay& p) { p.Click("backCanvas/pauseButton"); },
         [](PackPlay& p) { p.Click("pauseCanvas/pausedScreen/resumeButton"); }},
        {"focus lost, then Return",
         [](PackPlay& p) {
             p.engine.input().QueueFocus(false);
             p.Frames(2);
             p.engine.input().QueueFocus(true);
             p.Frames(2);
             EXPECT_TRUE(p.engine.Paused()) << "the focus regained leaves the game paused";
         },
         [](PackPlay& p) { p.Key(engine::Key::Return); }},
    };
    for (const char* scene : {"boxing", "sniper", "quiz"}) {
        for (const Pausing& way : ways) {
            SCOPED_TRACE(std::string(scene) + ": " + way.name);
            // A new engine for each pair, so no pause carries over from one way to the next.
            PackPlay play(scene);
            way.pause(play);
            ASSERT_TRUE(play.engine.Paused());
            EXPECT_TRUE(play.PausedScreenShown());
            // A copy, not a reference: it has to keep this moment's values while the engine's own
            // clock moves on.
            const engine::Time before = play.engine.time();
            play.Frames(30);
            EXPECT_EQ(play.engine.time().time, before.time) << "game time stands still";
            EXPECT_EQ(play.engine.time().stepCount, before.stepCount) << "no physics step";
            EXPECT_GT(play.engine.time().unscaledTime, before.unscaledTime);

            way.resume(play);
            EXPECT_FALSE(play.engine.Paused());
            EXPECT_FALSE(play.PausedScreenShown());
            play.Frames(3);
            EXPECT_GT(play.engine.time().time, before.time);
            EXPECT_EQ(play.Scene(), scene);
        }
    }
}

TEST(Pause, EscapeOrTheBackButtonLeavesForTheLauncherWhichHasNoPause) {
    // Both ways out start from a paused game, so leaving has to clear the pause as well as change
    // the scene.
    for (const bool byEscape : {true, false}) {
        PackPlay play("runner");
        play.Key(engine::Key::P);
        ASSERT_TRUE(play.engine.Paused());
        if (byEscape) {
            play.Key(engine::Key::Escape);
        } else {
            play.Click("backCanvas/backButton");
        }
        EXPECT_EQ(play.Scene(), "launcher");
        EXPECT_FALSE(play.engine.Paused());
        EXPECT_EQ(play.engine.activeScene()->Find("backCanvas/pauseButton"), nullptr);
        // The launcher has no pause button, and the key must have no effect there either.
        play.Key(engine::Key::P);
        EXPECT_FALSE(play.engine.Paused());
    }
}

// Escape leads to the launcher wherever the mini-game gives it no use of its own.
TEST(Escape, LeadsToTheLauncherExceptWhereTheGameUsesIt) {
    const struct {
        const char* scene;
        const char* after;
    } cases[] = {{"cricket", "launcher"},  {"quiz", "launcher"},       {"boxing", "launcher"},
                 {"gangster", "launcher"}, {"swordarena", "launcher"}, {"linedefence", "linedefence"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        PackPlay play(c.scene);
        // The scene's name cannot show a restart, as line defence is active both before and after;
        // the load count can.
        const auto loads = play.engine.SceneLoads();
        play.Key(engine::Key::Escape);
        play.Frames(2);
        EXPECT_EQ(play.Scene(), c.after);
        EXPECT_GT(play.engine.SceneLoads(), loads) << "line defence restarts";
    }
}

}  // namespace
