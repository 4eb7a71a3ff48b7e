/*
 * Drives an AdMediation component inside a small engine world and checks what its events,
 * readiness flags and on-screen panels do in answer to calls and taps. Tests that listen for
 * events subscribe first, then make the call, then advance the frames, because an event arrives in
 * a later frame than the call that caused it. State such as readiness or a showing ad can be
 * checked right after the call. Two parameterized suites reuse the same fixture for simulated load
 * failures and for banner positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/components/interface_events.h"
#include "platform/ad_mediation.h"
#include "tap.h"
#include "tests/engine_fixture.h"

namespace {

using platform::AdMediation;
using platform::AdPosition;

// An eighth of a second is exact in binary floating point, so eight frames add up to exactly one
// second with no rounding drift. The load tests depend on that boundary.
constexpr float kFrame = 0.125f;
const std::string kUnit = "00000000000000aa";
const std::string kOtherUnit = "00000000000000bb";

// Builds a fresh world holding one AdMediation object for each test, so loaded ads and
// subscriptions don't carry over.
class AdMediationTest : public ::testing::Test {
protected:
    // The world has to start before the component is looked up, and the interface handler has to
    // be set before a test taps a panel.
    void SetUp() override {
        world.Start();
        world.engine->SetInterfaceHandler(&interface);
        sdk = world.scene().FindObjectOfType<AdMediation>();
    }
    void Frames(int count) { world.Frames(count, kFrame); }

    // Declared before the world because the engine is given its address: members are destroyed in
    // reverse order, so the handler outlives the engine.
    engine::InterfaceEvents interface;
    TestWorld world{
        [](engine::Scene& scene) { scene.CreateObject("AdMediation").AddComponent<AdMediation>(); }};
    AdMediation* sdk = nullptr;
    // Keeps the subscriptions for the length of the test. The callbacks capture locals of the test
    // body by reference, and being declared last, this list is destroyed before the world.
    std::vector<platform::AdSubscription> probes;
};

}  // namespace

TEST_F(AdMediationTest, RaisesEventsInALaterFrameNeverInsideTheCall) {
    std::vector<platform::AdErrorCode> failures;
    probes.push_back(sdk->rewarded.displayFailed.Subscribe(
        [&](const std::string&, const platform::ErrorInfo& error, const platform::AdInfo&) {
            failures.push_back(error.code);
        }));
    // Nothing was loaded for this unit, so the show is refused with NotReady. The list is still
    // empty straight after the call and gets its single entry in the next frame.
    sdk->ShowRewardedAd(kUnit, {}, {});
    EXPECT_TRUE(failures.empty());
    Frames(1);
    EXPECT_EQ(failures, (std::vector<platform::AdErrorCode>{platform::AdErrorCode::NotReady}));
    EXPECT_FALSE(sdk->FullScreenAdShowing());
}

TEST_F(AdMediationTest, AnswersALoadAfterItsTimeInRealSecondsWhateverTheTimeScale) {
    // At this scale eight frames amount to just 0.05 s of game time but a full second of real
    // time, so a load timed in scaled seconds would still be pending at the end of the test.
    world.time().timeScale = 0.05f;
    int loaded = 0;
    probes.push_back(
        sdk->interstitial.loaded.Subscribe([&](const std::string&, const platform::AdInfo&) { ++loaded; }));
    Frames(1);
    sdk->LoadInterstitial(kUnit);
    sdk->LoadInterstitial(kUnit);
    // Seven frames are 0.875 s, too early for the answer; the eighth brings the total to 1.0 s and
    // delivers it.
    Frames(7);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(sdk->IsInterstitialReady(kUnit));
    Frames(1);
    EXPECT_EQ(loaded, 1) << "a load asked for while loading changes nothing";
    EXPECT_TRUE(sdk->IsInterstitialReady(kUnit));
    EXPECT_FALSE(sdk->IsRewardedAdReady(kUnit)) << "formats keep their own ads";
}

// One setup of the simulated network and the outcome expected from it: failLoads fails loads
// whatever the unit, while failingAdUnits fails those it lists.
struct FailureCase {
    const char* name;
    bool failLoads;
    std::vector<std::string> failingAdUnits;
    bool fails;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in failure
// messages instead of raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class LoadFailures : public AdMediationTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailures, FollowTheSimulatedNetwork) {
    const FailureCase& c = GetParam();
    sdk->failLoads = c.failLoads;
    sdk->failingAdUnits = c.failingAdUnits;
    std::vector<std::string> answers;
    // Records both the id passed to the callback and the one inside the info, so a mismatch
    // between them would show up in the compared string.
    probes.push_back(sdk->rewarded.loaded.Subscribe([&](const std::string& id, const platform::AdInfo& info) {
        answers.push_back("loaded " + id + " " + info.adUnitId);
    }));
    probes.push_back(sdk->rewarded.loadFailed.Subscribe(
        [&](const std::string& id, const platform::ErrorInfo&) { answers.push_back("failed " + id); }));
    sdk->LoadRewardedAd(kUnit);
    Frames(8);
    const std::string expected = c.fails ? "failed " + kUnit : "loaded " + kUnit + " " + kUnit;
    // Comparing the whole list also rules out a second answer, or a success and a failure for the
    // same load.
    EXPECT_EQ(answers, (std::vector<std::string>{expected}));
    EXPECT_EQ(sdk->IsRewardedAdReady(kUnit), !c.fails);
}

INSTANTIATE_TEST_SUITE_P(AdMediationTest, LoadFailures,
                         ::testing::Values(FailureCase{"Succeed", false, {}, false},
                                           FailureCase{"AllFail", true, {}, true},
                                           FailureCase{"ThisUnitFails", false, {kUnit}, true},
                                           FailureCase{"AnotherUnitFails", false, {kOtherUnit}, false}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(AdMediationTest, AFullScreenAdShowsOnceAtATimeAndGoesWithItsCloseButton) {
    std::vector<std::string> heard;
    probes.push_back(sdk->interstitial.displayed.Subscribe(
        [&](const std::string&, const platform::AdInfo&) { heard.push_back("displayed"); }));
    probes.push_back(sdk->interstitial.clicked.Subscribe(
        [&](const std::string&, const platform::AdInfo&) { heard.push_back("clicked"); }));
    probes.push_back(sdk->interstitial.hidden.Subscribe(
        [&](const std::string&, const platform::AdInfo&) { heard.push_back("hidden"); }));
    probes.push_back(sdk->rewarded.displayFailed.Subscribe(
        [&](const std::string&, const platform::ErrorInfo& error, const platform::AdInfo&) {
            heard.push_back(error.code == platform::AdErrorCode::AlreadyShowing ? "already showing"
                                                                                : "other failure");
        }));
    sdk->LoadInterstitial(kUnit);
    sdk->LoadRewardedAd(kOtherUnit);
    Frames(8);
    // The showing state and the used-up ad are visible at once, but "displayed" waits for the next
    // frame. The refused rewarded ad queues its failure behind it, which gives the first two
    // entries of the expected order.
    sdk->ShowInterstitial(kUnit, {}, {});
    EXPECT_TRUE(sdk->FullScreenAdShowing());
    EXPECT_FALSE(sdk->IsInterstitialReady(kUnit)) << "a shown ad is used up";
    EXPECT_EQ(sdk->Panels().fullScreenTitle->text, "Interstitial ad");
    sdk->ShowRewardedAd(kOtherUnit, {}, {});
    Frames(1);
    EXPECT_TRUE(sdk->IsRewardedAdReady(kOtherUnit)) << "the refused ad stays loaded";
    Tap(world, *sdk->Panels().fullScreenTitle);  // the ad's body, under its title
    Tap(world, *sdk->Panels().closeButton);
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "already showing", "clicked", "hidden"}));
    EXPECT_FALSE(sdk->FullScreenAdShowing());
    EXPECT_FALSE(sdk->Panels().fullScreen->ActiveSelf());
}

TEST_F(AdMediationTest, AShownMRecViewReportsAClickAsClickedExpandedAndCollapsed) {
    std::vector<std::string> heard;
    for (auto* event : {&sdk->mrec.clicked, &sdk->mrec.expanded, &sdk->mrec.collapsed}) {
        const std::string name = event == &sdk->mrec.clicked    ? "clicked"
                                 : event == &sdk->mrec.expanded ? "expanded"
                                                                : "collapsed";
        // The name is captured by value because it is a local of the loop body and the callback
        // runs after that iteration has ended.
        probes.push_back(event->Subscribe(
            [&heard, name](const std::string&, const platform::AdInfo&) { heard.push_back(name); }));
    }
    sdk->CreateMRec(kUnit, AdPosition::CenterRight);
    sdk->ClickMRec();
    // Running a frame gives a wrongly queued click time to arrive; without it the empty list would
    // prove nothing.
    Frames(1);
    EXPECT_TRUE(heard.empty()) << "a hidden view takes no clicks";
    sdk->ShowMRec(kUnit);
    Tap(world, *sdk->Panels().mrec);
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked", "expanded", "collapsed"}));
}

// Pairs a position with the fractions that serve both as the point on the panel and as the point
// on the screen it must meet.
struct Placement {
    const char* name;
    AdPosition position;
    float x;  // which point of the panel lies on the same point of the screen: 0 left, 1 right
    float y;  // 0 bottom, 1 top
};

void PrintTo(const Placement& p, std::ostream* out) { *out << p.name; }

class PanelPlacement : public AdMediationTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PanelPlacement, KeepsTheBannerInsideTheScreenAtItsAnchor) {
    const Placement& p = GetParam();
    world.engine->input().SetScreenSize(1280, 720);
    sdk->CreateBanner(kUnit, p.position);
    sdk->ShowBanner(kUnit);
    const engine::ScreenRect rect = sdk->Panels().banner->Rect();
    // For TopRight both fractions are 1, so the right edge must lie at 1280 and the top edge at
    // 720. For Centered they are 0.5, which puts the panel's middle at 640, 360.
    EXPECT_NEAR(rect.x + p.x * rect.width, p.x * 1280.0f, 1e-3);
    EXPECT_NEAR(rect.y + p.y * rect.height, p.y * 720.0f, 1e-3);
    EXPECT_TRUE(sdk->Panels().banner->gameObject().ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(AdMediationTest, PanelPlacement,
                         ::testing::Values(Placement{"TopLeft", AdPosition::TopLeft, 0, 1},
                                           Placement{"TopCenter", AdPosition::TopCenter, 0.5f, 1},
                                           Placement{"TopRight", AdPosition::TopRight, 1, 1},
                                           Placement{"Centered", AdPosition::Centered, 0.5f, 0.5f},
                                           Placement{"CenterLeft", AdPosition::CenterLeft, 0, 0.5f},
                                           Placement{"CenterRight", AdPosition::CenterRight, 1, 0.5f},
                                           Placement{"BottomLeft", AdPosition::BottomLeft, 0, 0},
                                           Placement{"BottomCenter", AdPosition::BottomCenter, 0.5f, 0},
                                           Placement{"BottomRight", AdPosition::BottomRight, 1, 0}),
                         [](const ::testing::TestParamInfo<Placement>& info) { return info.param.name; });

TEST_F(AdMediationTest, LabelsItsPanelsWithTheFormatNeverTheAdUnit) {
    sdk->CreateBanner(kUnit, AdPosition::TopCenter);
    sdk->CreateMRec(kOtherUnit, AdPosition::CenterRight);
    sdk->ShowBanner(kUnit);
    sdk->ShowMRec(kOtherUnit);
    std::vector<std::string> labels;
    // Passing true includes inactive objects, so hidden panels are searched for unit ids too,
    // while the list of labels takes just the texts that are active in the hierarchy.
    for (engine::Text* text : world.scene().FindObjectsOfType<engine::Text>(true)) {
        EXPECT_EQ(text->text.find(kUnit), std::string::npos) << text->gameObject().name();
        EXPECT_EQ(text->text.find(kOtherUnit), std::string::npos) << text->gameObject().name();
        if (text->gameObject().ActiveInHierarchy()) labels.push_back(text->text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Banner ad", "MREC ad"}));
}

namespace {

// Relative luminance from 0 for black to 1 for white: each sRGB channel is made linear, then
// weighted by how bright it looks. Alpha is ignored.
float Luminance(engine::Color c) {
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The lighter colour goes on top, so argument order doesn't matter and the result runs from 1 for
// equal colours to 21 for black on white. The added 0.05 also keeps black from causing a division
// by zero.
float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace

// Whatever colour the game gives the banner, from the default black to white, its label reads on it.
TEST_F(AdMediationTest, TheBannersLabelReadsOnWhateverColourTheBannerIsGiven) {
    sdk->CreateBanner(kUnit, AdPosition::TopCenter);
    // Held by reference so that later reads see the label's current colour after the background
    // changes.
    const engine::Text& label = *sdk->Panels().bannerLabel;
    EXPECT_GE(Contrast(label.color, sdk->Panels().banner->color), 4.5f) << "the default banner";
    // No single label colour passes on this whole list. Mid grey has a luminance near 0.21, giving
    // white text about 4.0 but black text about 5.3, whereas on the dark blue black text reaches
    // only about 2.
    const engine::Color colours[] = {engine::Color::White(),
                                     engine::Color::Black(),
                                     {0.5f, 0.5f, 0.5f, 1.0f},
                                     {0.1f, 0.2f, 0.6f, 1.0f},
                                     {1.0f, 0.85f, 0.2f, 1.0f}};
    for (const engine::Color& colour : colours) {
        sdk->SetBannerBackgroundColor(kUnit, colour);
        EXPECT_GE(Contrast(label.color, colour), 4.5f) << colour.r << ", " << colour.g << ", " << colour.b;
    }
}
