#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pack.h"
#include "cricket/bowlerscript.h"
#include "cricket/game_manager.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "platform/rate_popup.h"
#include "tests/layout_check.h"

namespace {

// The cricket as the pack opens it, with its back button and ads, on a screen of the given size.
struct ScreenWorld {
    engine::SceneRegistry registry;
    engine::InterfaceEvents events;
    std::unique_ptr<engine::Engine> engine;

    ScreenWorld(const layout_check::ScreenSize& size, bool mobile) {
        app::RegisterPack(registry);
        platform::RatePopup::StartNewRun();
        engine = std::make_unique<engine::Engine>(registry);
        engine->SetInterfaceHandler(&events);
        engine->input().SetScreenSize(size.width, size.height);
        engine->input().SetMobilePlatform(mobile);
        engine->LoadSceneNow("cricket");
        Frames(1);
    }
    engine::Scene& scene() { return *engine->activeScene(); }
    cricket::gameManager& manager() { return *scene().FindObjectOfType<cricket::gameManager>(); }
    engine::Vector3 At(const std::string& path) { return scene().FindIncludingInactive(path)->position(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame(1.0f / 60.0f);
    }
};

struct State {
    const char* name;
    std::function<void(ScreenWorld&)> reach;
    bool batting;  // the camera shows the batsman, the bowler and the stumps
};

// The menu, the match and the game-over panel at portrait phone and landscape sizes: the
// interface stays on the screen without overlaps, and while batting the camera shows the
// batsman, the bowler and the stumps.
TEST(CricketLayout, EveryStateFitsEveryScreenAndTheBattingViewShowsThePlayers) {
    const std::vector<State> states = {
        {"menu", [](ScreenWorld&) {}, false},
        {"playing",
         [](ScreenWorld& w) {
             w.manager().PlayGame();
             w.Frames(120);
         },
         true},
        {"game over",
         [](ScreenWorld& w) {
             w.manager().PlayGame();
             w.manager().GameOver();
             w.Frames(2);
         },
         false},
    };
    for (const bool mobile : {false, true}) {
        for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
            for (const State& state : states) {
                SCOPED_TRACE(testing::Message()
                             << state.name << ", " << size.name << (mobile ? ", a phone" : ""));
                ScreenWorld world(size, mobile);
                state.reach(world);
                EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), testing::IsEmpty());
                if (!state.batting) continue;
                for (const char* part :
                     {"Player/helmet", "Player/legs", "Bowler/head", "Bowler/legs", "Wicket/bails"}) {
                    EXPECT_TRUE(layout_check::InView(world.scene(), world.At(part))) << part;
                }
            }
        }
    }
}

}  // namespace
