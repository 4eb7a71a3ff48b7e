#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "shell/exit_confirmation.h"
#include "tests/layout_check.h"

namespace {

struct State {
    const char* name;
    std::function<void(engine::Scene&)> reach;
};

// The launcher's menu and its exit confirmation at portrait phone and landscape sizes: every
// mini-game's button and every text stays on the screen, readable, and apart from the others.
TEST(LauncherLayout, TheMenuAndTheExitConfirmationFitEveryScreen) {
    const std::vector<State> states = {
        {"menu", [](engine::Scene&) {}},
        {"exit confirmation",
         [](engine::Scene& scene) { scene.FindObjectOfType<shell::ExitConfirmation>()->Open(); }},
    };
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        for (const State& state : states) {
            SCOPED_TRACE(testing::Message() << state.name << ", " << size.name);
            engine::SceneRegistry registry;
            app::RegisterPack(registry);
            engine::InterfaceEvents events;
            engine::Engine engine(registry);
            engine.SetInterfaceHandler(&events);
            engine.input().SetScreenSize(size.width, size.height);
            engine.LoadSceneNow("launcher");
            engine.RunFrame(1.0f / 60.0f);
            state.reach(*engine.activeScene());
            engine.RunFrame(1.0f / 60.0f);
            EXPECT_THAT(layout_check::InterfaceFaults(*engine.activeScene()), testing::IsEmpty());
        }
    }
}

}  // namespace
