#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/maxads.h"
#include "app/pack.h"
#include "cricket/bowlerscript.h"
#include "cricket/game_manager.h"
#include "cricket/scene_parts.h"
#include "engine/components/interface_events.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "platform/rate_popup.h"
#include "tests/layout_check.h"
#include "tests/readability_check.h"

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

// The menu, the match and the game-over panel.
const std::vector<State> kPlayStates = {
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

// The menu, the match and the game-over panel at portrait phone and landscape sizes: the
// interface stays on the screen without overlaps, and while batting the camera shows the
// batsman, the bowler and the stumps.
TEST(CricketLayout, EveryStateFitsEveryScreenAndTheBattingViewShowsThePlayers) {
    for (const bool mobile : {false, true}) {
        for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
            for (const State& state : kPlayStates) {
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

// Whatever of the ground may show behind the interface, from the menu's view over the field to the
// camera that follows the ball: the sky, the grass, the pitch, the ropes and creases, the players.
const std::vector<engine::Color> kWorldBehind = [] {
    namespace palette = cricket::parts::palette;
    return std::vector<engine::Color>{palette::kSky,     palette::kGrass, palette::kPitch,
                                      palette::kCrease,  palette::kRope,  palette::kWhiteKit,
                                      palette::kBlueKit, palette::kSkin,  palette::kWillow,
                                      palette::kStumps,  palette::kBall};
}();

// The menu, the match, the game-over panel and each full-screen ad, at every screen size, on both
// platforms: every text and control stands 4.5:1 against whatever is behind it, and keeps out of
// the top-left corner that holds the pack's buttons.
TEST(CricketLayout, EveryTextAndControlStandsOutFromWhatIsBehindIt) {
    const auto showAd = [](void (ads::maxads::*show)()) {
        return [show](ScreenWorld& w) {
            w.Frames(120);  // the ads have loaded
            (w.scene().FindObjectOfType<ads::maxads>()->*show)();
            w.Frames(2);
        };
    };
    std::vector<State> states = kPlayStates;
    states.insert(states.end(),
                  {
                      {"the rate popup",
                       [](ScreenWorld& w) {
                           auto& popup = *w.scene().FindObjectOfType<platform::RatePopup>();
                           popup.ShowRatingPopup([] {});  // the first request of a run is declined
                           popup.ShowRatingPopup([] {});
                           popup.SetStars(3);
                           w.Frames(2);
                           ASSERT_TRUE(popup.Showing());
                       },
                       false},
                      {"a rewarded video", showAd(&ads::maxads::showVideoAd), false},
                      {"an interstitial", showAd(&ads::maxads::showInterAD), false},
                  });
    for (const bool mobile : {false, true}) {
        for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
            for (const State& state : states) {
                SCOPED_TRACE(testing::Message()
                             << state.name << ", " << size.name << (mobile ? ", a phone" : ""));
                ScreenWorld world(size, mobile);
                state.reach(world);
                EXPECT_THAT(readability::ContrastFaults(world.scene(), kWorldBehind), testing::IsEmpty());
                EXPECT_THAT(readability::CornerFaults(world.scene()), testing::IsEmpty());
                // The pack's back button is drawn over the ad: it must read there too.
                const engine::GameObject* backdrop =
                    world.scene().Find("AdMediation/AdCanvas/FullScreenAd/FullScreenAdBackdrop");
                if (!backdrop) continue;
                const engine::Color behind = backdrop->GetComponent<engine::Image>()->color;
                const engine::Color face =
                    world.scene().Find("backCanvas/backButton")->GetComponent<engine::Button>()->color;
                const engine::Color shown{face.r * face.a + behind.r * (1 - face.a),
                                          face.g * face.a + behind.g * (1 - face.a),
                                          face.b * face.a + behind.b * (1 - face.a), 1};
                EXPECT_GE(readability::ContrastRatio(shown, behind), readability::kLeastContrast)
                    << "the back button";
            }
        }
    }
}

}  // namespace

namespace {

// The menu says how to swing in the device's own words: a tap on a phone, a click at a desktop.
TEST(CricketLayout, TheMenuSpeaksToTheDevice) {
    const struct {
        bool mobile;
        const char* says;
    } cases[] = {{true, "Six balls. Tap to swing the bat!"}, {false, "Six balls. Click to swing the bat!"}};
    for (const auto& c : cases) {
        ScreenWorld world(layout_check::kScreenSizes[c.mobile ? 0 : 2], c.mobile);
        EXPECT_EQ(world.scene().Find("gameMenu/subtitle")->GetComponent<engine::Text>()->text, c.says);
    }
}

}  // namespace
