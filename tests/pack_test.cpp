#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"

namespace {

// Plays every scene of the pack for a while with a player who taps all over the screen and
// presses the keys the games read: no scene may crash or log an error.
class EveryScene : public ::testing::TestWithParam<std::string> {};

std::vector<std::string> SceneNames() {
    engine::SceneRegistry registry;
    app::RegisterPack(registry);
    return registry.Names();
}

}  // namespace

TEST_P(EveryScene, SurvivesAPlayerWhoTapsEverywhere) {
    engine::SceneRegistry registry;
    app::RegisterPack(registry);
    engine::Engine engine(registry);
    std::vector<std::string> errors;
    engine.log().SetSink([&](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error) errors.emplace_back(message);
    });
    engine::InterfaceEvents interface;
    engine.SetInterfaceHandler(&interface);
    engine.SetQuitHandler(app::LeaveMiniGameOrQuit);
    engine.random().Seed(11);
    ASSERT_TRUE(engine.LoadSceneNow(GetParam()));
    engine::Random taps(3);
    const engine::Key keys[] = {engine::Key::Space, engine::Key::W,      engine::Key::Up,    engine::Key::D,
                                engine::Key::R,     engine::Key::Digit4, engine::Key::Return};
    for (int frame = 0; frame < 900 && !engine.QuitRequested(); ++frame) {
        if (frame % 7 == 0) {
            const engine::Vector2 at{taps.Range(0.0f, 1280.0f), taps.Range(0.0f, 720.0f)};
            engine.input().QueuePointerDown(at);
            engine.input().QueuePointerMove({at.x + 40, at.y - 30});
        }
        // A press on frame 0 is released on frame 3, and the next press comes on frame 7.
        if (frame % 7 == 3) engine.input().QueuePointerUp(engine.input().PointerPosition());
        // Press and release agree on the key because frame / 11 is the same for both: frame 11
        // presses W, frame 16 releases it.
        if (frame % 11 == 0) engine.input().QueueKey(keys[(frame / 11) % 7], true);
        if (frame % 11 == 5) engine.input().QueueKey(keys[(frame / 11) % 7], false);
        engine.RunFrame(1.0f / 60.0f);
        ASSERT_NE(engine.activeScene(), nullptr);
    }
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Pack, EveryScene, ::testing::ValuesIn(SceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The cricket steps physics finely and slows time down; the launcher gives both their normal
// values back, so that the next mini-game's per-frame forces work as they were made to.
TEST(Launcher, SetsTimeAndPhysicsStepsAtTheirNormalPaceAgain) {
    engine::SceneRegistry registry;
    app::RegisterPack(registry);
    engine::Engine engine(registry);
    ASSERT_TRUE(engine.LoadSceneNow("cricket"));
    engine.time().fixedDeltaTime = 0.001f;
    engine.time().timeScale = 0.1f;

    ASSERT_TRUE(engine.LoadSceneNow("launcher"));

    EXPECT_EQ(engine.time().fixedDeltaTime, 0.02f);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}
