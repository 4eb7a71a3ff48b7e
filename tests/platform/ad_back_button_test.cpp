#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/maxads.h"
#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "platform/ad_mediation.h"
#include "platform/rate_popup.h"

namespace {

// The cricket as the pack opens it: its ads, and the pack's back button over them.
struct PackWorld {
    engine::SceneRegistry registry;
    engine::InterfaceEvents events;
    std::unique_ptr<engine::Engine> engine;

    PackWorld(int width, int height, bool mobile) {
        app::RegisterPack(registry);
        platform::RatePopup::StartNewRun();
        engine = std::make_unique<engine::Engine>(registry);
        engine->SetInterfaceHandler(&events);
        engine->input().SetScreenSize(width, height);
        engine->input().SetMobilePlatform(mobile);
        engine->LoadSceneNow("cricket");
        Frames(1);
    }
    engine::Scene& scene() { return *engine->activeScene(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    void Tap(const std::string& path) {
        const engine::ScreenRect rect = scene().Find(path)->GetComponent<engine::Widget>()->Rect();
        const engine::Vector2 middle{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
        engine->input().QueuePointerDown(middle);
        Frames(1);
        engine->input().QueuePointerUp(middle);
        Frames(2);
    }
};

struct FullScreenAd {
    const char* name;
    void (ads::maxads::*show)();
};

struct Screen {
    int width;
    int height;
    bool mobile;
};

// Whichever full-screen ad is up, at whatever screen, the back button is drawn over it and a press
// on it leaves for the launcher at once; the ad goes with the scene.
TEST(AdsAndTheBackButton, TheBackButtonIsDrawnOverEveryAdAndLeavesWhileOneShows) {
    const FullScreenAd formats[] = {{"interstitial", &ads::maxads::showInterAD},
                                    {"rewarded video", &ads::maxads::showVideoAd}};
    const Screen screens[] = {{1280, 720, false}, {720, 1280, true}, {1080, 2400, true}, {2400, 1080, true}};
    for (const FullScreenAd& format : formats) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(testing::Message() << format.name << " at " << screen.width << "x" << screen.height);
            PackWorld world(screen.width, screen.height, screen.mobile);
            world.Frames(120);  // the ads have loaded
            auto* service = world.scene().FindObjectOfType<ads::maxads>();
            auto* sdk = world.scene().FindObjectOfType<platform::AdMediation>();
            ASSERT_TRUE(service && sdk);
            (service->*format.show)();
            world.Frames(1);
            ASSERT_TRUE(sdk->FullScreenAdShowing());

            const engine::Canvas& back = *world.scene().Find("backCanvas")->GetComponent<engine::Canvas>();
            EXPECT_GT(back.sortingOrder, sdk->Panels().canvas->sortingOrder)
                << "the back button is drawn on top";

            const engine::Ref<platform::AdMediation> ad(*sdk);
            world.Tap("backCanvas/backButton");
            EXPECT_EQ(world.scene().name(), "launcher");
            EXPECT_FALSE(ad) << "the ad went with the cricket";
        }
    }
}

// The top-left corner holds the pack's back and pause buttons: the banner at the top centre keeps
// clear of it on every screen, taking the narrower standard size where the wide one would reach it.
TEST(AdsAndTheBackButton, TheBannerKeepsClearOfTheTopLeftCorner) {
    constexpr float kCornerWidth = 240.0f;  // reference pixels
    constexpr float kCornerHeight = 140.0f;
    const Screen screens[] = {{1280, 720, false}, {720, 1280, true}, {1080, 2400, true}, {2400, 1080, true}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        PackWorld world(screen.width, screen.height, screen.mobile);
        const auto& banner = *world.scene().FindObjectOfType<platform::AdMediation>()->Panels().banner;
        ASSERT_TRUE(banner.gameObject().ActiveInHierarchy());
        const float scale = banner.OwningCanvas()->ScaleFactor(screen.width, screen.height);
        const engine::ScreenRect rect = banner.Rect();
        const bool belowTheCorner =
            rect.y + rect.height <= static_cast<float>(screen.height) - kCornerHeight * scale;
        EXPECT_TRUE(rect.x >= kCornerWidth * scale || belowTheCorner)
            << "the banner's left edge is at " << rect.x / scale << " reference pixels";
        EXPECT_LE(rect.x + rect.width, static_cast<float>(screen.width));
    }
}

// An ad is put away when its SDK stops: nothing of it stays on screen to catch a press.
TEST(AdsAndTheBackButton, AnAdOnScreenGoesWhenTheSdkStops) {
    PackWorld world(720, 1280, true);
    world.Frames(120);
    auto& sdk = *world.scene().FindObjectOfType<platform::AdMediation>();
    world.scene().FindObjectOfType<ads::maxads>()->showVideoAd();
    world.Frames(1);
    ASSERT_TRUE(sdk.FullScreenAdShowing());
    sdk.gameObject().SetActive(false);
    EXPECT_FALSE(sdk.FullScreenAdShowing());
    EXPECT_FALSE(sdk.Panels().fullScreen->ActiveSelf());
}

}  // namespace
