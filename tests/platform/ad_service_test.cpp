/*
 * Runs the ad service in a small test world against the mediation component and checks what the
 * service asks of it, when, and which events it listens to. The fixture builds the scene, finds
 * both components and hangs probes on the full-screen load events; tests then step time in fixed
 * frames. What they compare comes from two records sharing one clock: the SDK's call log and the
 * load answers noted by the probes. Matching a failed answer with the next load call gives the
 * retry delay. After a scene load the fixture must look up its objects again before a test uses
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/ad_service.h"
#include "ads/maxads.h"
#include "engine/components/interface_events.h"
#include "platform/ad_mediation.h"
#include "tap.h"
#include "tests/engine_fixture.h"

namespace {

using platform::AdFormat;
using platform::AdMediation;

// A frame time exact in binary: times, delays and their differences compare exactly.
constexpr float kFrame = 0.125f;

// How one load of a format was answered.
struct Answer {
    // Taken from Now(), so it can be subtracted from the call times in the SDK's log.
    double time;
    bool loaded;
};

// Every event of the SDK with its number of handlers.
std::vector<std::pair<std::string, std::size_t>> SubscriberCounts(const AdMediation& sdk) {
    // The names matter beyond the failure messages: IsProbed picks events by the "mrec" prefix and
    // by the ".loaded" and ".loadFailed" endings, so a renamed entry can change the expected
    // count.
    return {
        {"sdkInitialized", sdk.sdkInitialized.SubscriberCount()},
        {"mrec.loaded", sdk.mrec.loaded.SubscriberCount()},
        {"mrec.loadFailed", sdk.mrec.loadFailed.SubscriberCount()},
        {"mrec.clicked", sdk.mrec.clicked.SubscriberCount()},
        {"mrec.revenuePaid", sdk.mrec.revenuePaid.SubscriberCount()},
        {"mrec.expanded", sdk.mrec.expanded.SubscriberCount()},
        {"mrec.collapsed", sdk.mrec.collapsed.SubscriberCount()},
        {"interstitial.loaded", sdk.interstitial.loaded.SubscriberCount()},
        {"interstitial.loadFailed", sdk.interstitial.loadFailed.SubscriberCount()},
        {"interstitial.displayed", sdk.interstitial.displayed.SubscriberCount()},
        {"interstitial.clicked", sdk.interstitial.clicked.SubscriberCount()},
        {"interstitial.hidden", sdk.interstitial.hidden.SubscriberCount()},
        {"interstitial.displayFailed", sdk.interstitial.displayFailed.SubscriberCount()},
        {"rewarded.loaded", sdk.rewarded.loaded.SubscriberCount()},
        {"rewarded.loadFailed", sdk.rewarded.loadFailed.SubscriberCount()},
        {"rewarded.displayed", sdk.rewarded.displayed.SubscriberCount()},
        {"rewarded.clicked", sdk.rewarded.clicked.SubscriberCount()},
        {"rewarded.revenuePaid", sdk.rewarded.revenuePaid.SubscriberCount()},
        {"rewarded.hidden", sdk.rewarded.hidden.SubscriberCount()},
        {"rewarded.displayFailed", sdk.rewarded.displayFailed.SubscriberCount()},
        {"rewarded.receivedReward", sdk.rewarded.receivedReward.SubscriberCount()},
    };
}

// The events on which the fixture keeps probes of its own: the full-screen formats' load answers.
bool IsProbed(std::string_view event) {
    // "rewarded.loadFailed" matches, while "mrec.loaded" is ruled out by its prefix and
    // "rewarded.displayFailed" by its ending.
    return !event.starts_with("mrec") && (event.ends_with(".loaded") || event.ends_with(".loadFailed"));
}

// Accepts sixteen digits or lower-case letters a to f and nothing else, so an empty or upper-case
// identifier fails.
bool IsAdUnitId(const std::string& id) {
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

enum class Order { MediationFirst, ServiceFirst };

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Order.
void PrintTo(Order order, std::ostream* out) {
    *out << (order == Order::MediationFirst ? "mediation created first" : "service created first");
}

// The ad objects as the cricket scene has them, or with the service created before the SDK.
void BuildAdObjects(engine::Scene& scene, Order order) {
    if (order == Order::MediationFirst) {
        ads::AddAdService(scene, {});
        return;
    }
    // The link is set by hand because the service exists before there is a mediation to give it.
    // The reference is used after a second object is created, so this relies on components keeping
    // their address while the scene grows.
    auto& service = scene.CreateObject("ADS").AddComponent<ads::maxads>();
    service.mediation = scene.CreateObject("AdMediation").AddComponent<AdMediation>();
}

// Shared world, lookups and time arithmetic for the ad tests. Nothing exists until a test calls
// Start, because the tests need different build indices and creation orders.
class AdServiceTest : public ::testing::Test {
protected:
    // The ad objects in a scene of this build index.
    void Start(int buildIndex = 0, Order order = Order::MediationFirst) {
        // Pads the table so that "main" lands on the wanted index: 3 gives three "elsewhere"
        // entries and then "main", 0 gives "main" alone.
        std::vector<std::string> table(static_cast<std::size_t>(buildIndex), "elsewhere");
        table.push_back("main");
        // The order is captured by value because the builder runs again when a test loads "main",
        // after Start has returned.
        world = std::make_unique<TestWorld>([order](engine::Scene& scene) { BuildAdObjects(scene, order); },
                                            table);
        world->Start();
        world->engine->SetInterfaceHandler(&interface);
        FindAdObjects();
    }

    // Has to run again after every scene load, since both raw pointers then refer to objects that
    // went with the old scene. The answers are cleared because the new SDK starts a call log of
    // its own, and old answers matched against it would give false delays.
    void FindAdObjects() {
        sdk = world->scene().FindObjectOfType<AdMediation>();
        service = world->scene().FindObjectOfType<ads::maxads>();
        interstitialAnswers.clear();
        rewardedAnswers.clear();
        Watch(sdk->interstitial, interstitialAnswers);
        Watch(sdk->rewarded, rewardedAnswers);
    }

    // Notes each load answer of one format with its time. The vector is captured by reference and
    // the ad unit is ignored, so it is the choice of vector that tells the formats apart.
    void Watch(platform::FullScreenAdEvents& events, std::vector<Answer>& answers) {
        probes.push_back(
            events.loaded.Subscribe([this, &answers](const std::string&, const platform::AdInfo&) {
                answers.push_back({Now(), true});
            }));
        probes.push_back(
            events.loadFailed.Subscribe([this, &answers](const std::string&, const platform::ErrorInfo&) {
                answers.push_back({Now(), false});
            }));
    }

    double Now() const { return world->time().time; }
    void Frames(int count) { world->Frames(count, kFrame); }
    // Turns seconds into whole frames, rounding down: 1.5 s is 12 frames, while 0.2 s would be a
    // single one. Durations that are multiples of 0.125 lose nothing.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame)); }
    // Ends whichever full-screen ad is showing by a tap on its button, so the hidden event comes
    // about as it does for a player.
    void CloseAd() { Tap(*world, *sdk->Panels().closeButton); }

    // Times stay in the order of the log, hence ascending, which the search in RetryDelays relies
    // on.
    std::vector<double> CallTimes(std::string_view operation) const {
        std::vector<double> times;
        for (const platform::AdCall& call : sdk->Calls()) {
            if (call.operation == operation) times.push_back(call.time);
        }
        return times;
    }

    // The ad unit of the first call of an operation.
    std::string AdUnitOf(std::string_view operation) const {
        for (const platform::AdCall& call : sdk->Calls()) {
            if (call.operation == operation) return call.adUnitId;
        }
        // An operation not yet called gives an empty string, so tests ask for a unit after the
        // frame in which the service starts up.
        return {};
    }

    // For each failed load from `since` on, the seconds until the next load of that format was asked for.
    std::vector<double> RetryDelays(const std::vector<Answer>& answers, std::string_view loadOperation,
                                    double since = 0.0) const {
        const std::vector<double> loads = CallTimes(loadOperation);
        std::vector<double> delays;
        for (const Answer& answer : answers) {
            if (answer.loaded || answer.time < since) continue;
            // Strictly later, so a load asked for in the very frame of the failure does not count
            // as its retry. A failure at 1.125 followed by a load at 3.125 gives 2. A failure
            // whose retry is still to come adds nothing, so the result can be shorter than the
            // number of failures.
            const auto next =
                std::find_if(loads.begin(), loads.end(), [&](double t) { return t > answer.time; });
            if (next != loads.end()) delays.push_back(*next - answer.time);
        }
        return delays;
    }

    // Declared before the world and therefore destroyed after it, because the engine is given its
    // address.
    engine::InterfaceEvents interface;
    std::unique_ptr<TestWorld> world;
    AdMediation* sdk = nullptr;
    ads::maxads* service = nullptr;
    std::vector<Answer> interstitialAnswers;
    std::vector<Answer> rewardedAnswers;
    // Declared last, so the subscriptions are destroyed first, while the world and the answer
    // vectors their handlers refer to still exist.
    std::vector<platform::AdSubscription> probes;
};

}  // namespace

TEST_F(AdServiceTest, StartsUpInOrderBeforeItsFirstFrame) {
    Start(0);
    EXPECT_TRUE(sdk->Calls().empty()) << "nothing while the scene is being built";
    Frames(1);
    std::vector<std::string> operations;
    for (const platform::AdCall& call : sdk->Calls()) operations.push_back(call.operation);
    // The whole list is compared, so an extra or repeated call fails the test just as a wrong
    // order does.
    EXPECT_EQ(operations, (std::vector<std::string>{"SetSdkKey", "InitializeSdk", "CreateBanner",
                                                    "SetBannerBackgroundColor", "ShowBanner", "CreateMRec",
                                                    "LoadInterstitial", "LoadRewardedAd", "ShowMRec"}));
    // Two handlers on a probed event are the service's and the fixture's; on the others the
    // service's stands alone. A higher count would mean that the service subscribed twice.
    for (const auto& [event, count] : SubscriberCounts(*sdk))
        EXPECT_EQ(count, IsProbed(event) ? 2u : 1u) << event;
}

TEST_F(AdServiceTest, GivesEachFormatItsOwnAdUnitFromTheBuildSettings) {
    Start(0);
    Frames(1);
    std::set<std::string> units;
    for (const platform::AdCall& call : sdk->Calls()) {
        if (call.adUnitId.empty()) continue;
        // Compared, never printed: the identifiers are deployment settings.
        EXPECT_TRUE(IsAdUnitId(call.adUnitId)) << call.operation << " got no ad-unit identifier";
        // A set, so the several calls for one format count once: the banner's three calls and the
        // MREC's two leave one entry each.
        units.insert(call.adUnitId);
    }
    EXPECT_EQ(units.size(), 4u) << "banner, MREC, interstitial and rewarded video each have their own";
    // Written as EXPECT_TRUE of a comparison because EXPECT_EQ would print both identifiers on a
    // mismatch.
    EXPECT_TRUE(AdUnitOf("CreateBanner") == AdUnitOf("SetBannerBackgroundColor"));
    EXPECT_TRUE(AdUnitOf("CreateBanner") == AdUnitOf("ShowBanner"));
    EXPECT_TRUE(AdUnitOf("CreateMRec") == AdUnitOf("ShowMRec"));
}

TEST_F(AdServiceTest, ShowsAWhiteBannerAtTheTopCentreAndPutsTheMRecAtTheCentreRight) {
    Start(0);
    Frames(1);
    const engine::Image& banner = *sdk->Panels().banner;
    EXPECT_TRUE(banner.gameObject().ActiveInHierarchy());
    EXPECT_EQ(banner.color, engine::Color::White());
    // Anchors are fractions of the screen with y upwards: half across and full height is the top
    // centre, and the MREC's full width at half height is the centre right.
    EXPECT_EQ(banner.anchor, (engine::Vector2{0.5f, 1.0f}));
    const engine::Button& mrec = *sdk->Panels().mrec;
    EXPECT_EQ(mrec.anchor, (engine::Vector2{1.0f, 0.5f}));
    EXPECT_EQ(mrec.size, (engine::Vector2{300.0f, 250.0f}));
}

class MRecAtStartUp : public AdServiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(MRecAtStartUp, IsShownOnlyInTheSceneOfBuildIndexZero) {
    const int buildIndex = GetParam();
    Start(buildIndex);
    // Guards the set-up: with a wrong index the expectations below would be checked against the
    // wrong case.
    ASSERT_EQ(world->scene().buildIndex(), buildIndex);
    Frames(1);
    const bool shownAtStartUp = buildIndex == 0;
    const engine::GameObject& panel = sdk->Panels().mrec->gameObject();
    EXPECT_EQ(CallTimes("CreateMRec").size(), 1u) << "created in every scene";
    EXPECT_EQ(CallTimes("ShowMRec").size(), shownAtStartUp ? 1u : 0u);
    EXPECT_EQ(panel.ActiveSelf(), shownAtStartUp);
    // At build index 0 the panel is already showing, so this also checks that a second show leaves
    // it up.
    service->showMRECad();
    EXPECT_TRUE(panel.ActiveSelf());
    service->hideMRECad();
    EXPECT_FALSE(panel.ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(BuildIndices, MRecAtStartUp, ::testing::Values(0, 1, 3));

TEST_F(AdServiceTest, ConsecutiveLoadFailuresWaitTwiceAsLongUpToSixtyFourSeconds) {
    Start();
    Run(1.5);
    // Both formats have loaded, so the shared count is at zero; from the next load on the
    // interstitial fails, while the rewarded video stays loaded and raises nothing.
    const std::string interstitial = AdUnitOf("LoadInterstitial");
    ASSERT_TRUE(sdk->IsInterstitialReady(interstitial));
    // Set before the ad is shown, so that the load following its closing is the first to fail and
    // the count begins at zero.
    sdk->failingAdUnits = {interstitial};
    service->showInterAD();
    Frames(1);
    CloseAd();
    // The seven expected waits add up to 190 s, which leaves 15 s for the answers in between. The
    // seventh delay is known once the eighth load has been asked for.
    Run(205);
    std::vector<double> delays = RetryDelays(interstitialAnswers, "LoadInterstitial");
    ASSERT_GE(delays.size(), 7u);
    delays.resize(7);
    EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
}

TEST_F(AdServiceTest, AFailureOfOneFormatLengthensTheNextDelayOfTheOther) {
    Start();
    // Set before the first frame, so even the start-up loads of both formats fail.
    sdk->failLoads = true;
    // Covers the first answers and the longer wait of 4 s after them; a shorter run would leave
    // the rewarded delay out of the result.
    Run(6);
    // Both loads are answered in the same frame, the interstitial's first: it was asked for first.
    ASSERT_FALSE(interstitialAnswers.empty());
    ASSERT_FALSE(rewardedAnswers.empty());
    ASSERT_EQ(interstitialAnswers.front().time, rewardedAnswers.front().time);
    const std::vector<double> interstitialDelays = RetryDelays(interstitialAnswers, "LoadInterstitial");
    const std::vector<double> rewardedDelays = RetryDelays(rewardedAnswers, "LoadRewardedAd");
    ASSERT_FALSE(interstitialDelays.empty());
    ASSERT_FALSE(rewardedDelays.empty());
    // One count serves both formats: the interstitial's failure raises it to 1 and waits 2 s, then
    // the rewarded video's raises it to 2 and waits 4 s.
    EXPECT_EQ(interstitialDelays.front(), 2.0);
    EXPECT_EQ(rewardedDelays.front(), 4.0) << "the second consecutive failure, whatever its format";
}

struct LoadingFormat {
    // Becomes part of the generated test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    AdFormat format;
};

void PrintTo(const LoadingFormat& loading, std::ostream* out) { *out << loading.name; }

class SuccessResetsTheBackOff : public AdServiceTest, public ::testing::WithParamInterface<LoadingFormat> {};

// Both formats fail once (the count is at 2); then one format loads while the other keeps failing:
// the next failure of the other waits 2 s.
TEST_P(SuccessResetsTheBackOff, OfBothFormats) {
    const bool rewardedLoads = GetParam().format == AdFormat::Rewarded;
    Start();
    sdk->failLoads = true;
    Run(1.5);
    sdk->failLoads = false;
    sdk->failingAdUnits = {AdUnitOf(rewardedLoads ? "LoadInterstitial" : "LoadRewardedAd")};
    // Leaving out answer times, the interstitial retries 2 s after the first failures and the
    // rewarded video after 4 s. If the rewarded video is the one to load, the interstitial has by
    // then failed a third time and waits 8 s, so its first failure after the success comes late;
    // 20 s leaves room for that and the 2 s wait.
    Run(20);
    const std::vector<Answer>& loading = rewardedLoads ? rewardedAnswers : interstitialAnswers;
    const std::vector<Answer>& failing = rewardedLoads ? interstitialAnswers : rewardedAnswers;
    const auto success =
        std::find_if(loading.begin(), loading.end(), [](const Answer& a) { return a.loaded; });
    ASSERT_NE(success, loading.end());
    // Failures before the success are left out, since they still waited by the old count.
    const std::vector<double> delays =
        RetryDelays(failing, rewardedLoads ? "LoadInterstitial" : "LoadRewardedAd", success->time);
    ASSERT_FALSE(delays.empty()) << "no retry within 2 s of the first failure after the success";
    EXPECT_EQ(delays.front(), 2.0);
}

INSTANTIATE_TEST_SUITE_P(AdServiceTest, SuccessResetsTheBackOff,
                         ::testing::Values(LoadingFormat{"InterstitialLoads", AdFormat::Interstitial},
                                           LoadingFormat{"RewardedVideoLoads", AdFormat::Rewarded}),
                         [](const ::testing::TestParamInfo<LoadingFormat>& info) { return info.param.name; });

TEST_F(AdServiceTest, ShowingBeforeTheFirstLoadDoesNothingAndLoadsNothing) {
    Start();
    // One frame is enough for the loads to be asked for but not for them to be answered, which is
    // the state this test needs.
    Frames(1);
    int failedDisplays = 0;
    probes.push_back(sdk->interstitial.displayFailed.Subscribe(
        [&](const std::string&, const platform::ErrorInfo&, const platform::AdInfo&) { ++failedDisplays; }));
    probes.push_back(sdk->rewarded.displayFailed.Subscribe(
        [&](const std::string&, const platform::ErrorInfo&, const platform::AdInfo&) { ++failedDisplays; }));
    // Taken after the start-up calls, so a show or a load caused by the two requests below would
    // raise the number.
    const std::size_t calls = sdk->Calls().size();
    service->showInterAD();
    service->showVideoAd();
    Frames(2);
    EXPECT_EQ(sdk->Calls().size(), calls) << "neither a show nor a load was asked for";
    EXPECT_FALSE(sdk->FullScreenAdShowing());
    EXPECT_EQ(failedDisplays, 0);

    Run(1);
    service->showInterAD();
    // Exactly one call more: showing does not ask for the next load, which waits until the ad is
    // closed.
    ASSERT_EQ(sdk->Calls().size(), calls + 1) << "once loaded, the same request shows";
    EXPECT_EQ(sdk->Calls().back().operation, "ShowInterstitial");
    EXPECT_TRUE(sdk->FullScreenAdShowing());
}

TEST_F(AdServiceTest, ClosingARewardedVideoLoadsTheNextAtOnceAndTheRewardChangesNothing) {
    Start();
    Run(1.5);
    service->showVideoAd();
    Frames(1);
    ASSERT_TRUE(sdk->FullScreenAdShowing());
    EXPECT_EQ(sdk->Panels().fullScreenTitle->text, "Rewarded video ad");

    std::vector<std::string> heard;
    std::size_t callsAtReward = 0;
    std::size_t callsAtHidden = 0;
    double hiddenAt = -1.0;
    probes.push_back(sdk->rewarded.receivedReward.Subscribe(
        [&](const std::string&, const platform::Reward&, const platform::AdInfo&) {
            heard.push_back("reward");
            callsAtReward = sdk->Calls().size();
        }));
    // The service's own handler has to run ahead of this probe for the count taken here to include
    // the load it asks for, as expected below.
    probes.push_back(sdk->rewarded.hidden.Subscribe([&](const std::string&, const platform::AdInfo&) {
        heard.push_back("hidden");
        callsAtHidden = sdk->Calls().size();
        hiddenAt = Now();
    }));
    const std::size_t before = sdk->Calls().size();
    CloseAd();

    EXPECT_EQ(heard, (std::vector<std::string>{"reward", "hidden"}));
    EXPECT_FALSE(sdk->FullScreenAdShowing());
    EXPECT_EQ(callsAtReward, before) << "the service asks nothing of the SDK for a reward";
    ASSERT_EQ(callsAtHidden, before + 1);
    // The log is only appended to, so the index equal to the old size is the first call made after
    // the baseline.
    const platform::AdCall& load = sdk->Calls()[before];
    EXPECT_EQ(load.operation, "LoadRewardedAd");
    EXPECT_TRUE(load.adUnitId == AdUnitOf("LoadRewardedAd"));
    EXPECT_EQ(load.time, hiddenAt) << "in the frame of the hidden event";
    EXPECT_EQ(sdk->Calls().size(), before + 1);
    Run(1.25);
    EXPECT_TRUE(sdk->IsRewardedAdReady(load.adUnitId));
}

// The SDK may outlive the service: once the service is destroyed, no event may reach it. A handler
// left behind would run on freed memory, which the sanitizer build reports.
TEST_F(AdServiceTest, ADestroyedServiceIsCalledByNoEvent) {
    Start();
    Run(1.5);
    const std::string interstitial = AdUnitOf("LoadInterstitial");
    const std::string rewarded = AdUnitOf("LoadRewardedAd");
    service->showVideoAd();
    Frames(1);
    ASSERT_TRUE(sdk->FullScreenAdShowing());
    // From here on the fixture's service pointer refers to a destroyed component, so the rest of
    // the test goes through the SDK alone.
    world->scene().Destroy(service->gameObject());
    Frames(1);
    for (const auto& [event, count] : SubscriberCounts(*sdk)) {
        EXPECT_EQ(count, IsProbed(event) ? 1u : 0u) << event << ": only the test's own probe is left";
    }

    // Raise every kind of event a handler would act on.
    int hidden = 0;
    // Subscribed after the handler counts were checked, since these probes would raise the counts
    // of both hidden events.
    probes.push_back(
        sdk->rewarded.hidden.Subscribe([&](const std::string&, const platform::AdInfo&) { ++hidden; }));
    probes.push_back(
        sdk->interstitial.hidden.Subscribe([&](const std::string&, const platform::AdInfo&) { ++hidden; }));
    const std::size_t before = sdk->Calls().size();
    CloseAd();
    // The interstitial loaded at start-up is still ready, so this one shows and can be closed for
    // the second hidden event.
    sdk->ShowInterstitial(interstitial, {}, {});
    Frames(1);
    CloseAd();
    sdk->failLoads = true;
    sdk->LoadRewardedAd(rewarded);
    sdk->InitializeSdk();
    // The loaded interstitial was used up above and nobody asked for another, so this show has no
    // ad to display.
    sdk->ShowInterstitial(interstitial, {}, {});
    // Longer than the longest wait of 64 s, so a retry left behind by the service would have
    // reached the call log by now.
    Run(100);

    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(rewardedAnswers.empty() || rewardedAnswers.back().loaded) << "the load failure was raised";
    std::vector<std::string> operations;
    // Starts at the baseline, leaving the calls the service made while it was alive out of the
    // comparison.
    for (std::size_t i = before; i < sdk->Calls().size(); ++i)
        operations.push_back(sdk->Calls()[i].operation);
    EXPECT_EQ(operations, (std::vector<std::string>{"ShowInterstitial", "LoadRewardedAd", "InitializeSdk",
                                                    "ShowInterstitial"}))
        << "only the test's own calls: no handler asked for a load or a retry";
}

class ReloadWithAdsInFlight : public AdServiceTest, public ::testing::WithParamInterface<Order> {};

// Loads, retries, a display failure and the answers to them are in flight when the scene goes; the
// SDK and the service go with it in either order. Each new scene's service starts afresh.
TEST_P(ReloadWithAdsInFlight, LeavesNothingBehindAndStartsAFreshService) {
    Start(0, GetParam());
    for (int load = 0; load < 3; ++load) {
        // Set again on each pass because every scene load brings a new SDK object.
        sdk->failLoads = true;
        // Both loads have been answered with a failure by now, while the shorter retry, 2 s later,
        // is still waiting.
        Run(1.5);
        sdk->ShowRewardedAd(AdUnitOf("LoadRewardedAd"), {}, {});
        // A Ref turns false when its component is destroyed, which the raw service pointer could
        // not show.
        const engine::Ref<ads::maxads> previous(service);
        world->engine->LoadScene("main");
        Frames(1);
        ASSERT_FALSE(previous) << "the old service went with its scene";
        FindAdObjects();
        // Gives the new service its first frames, so that its subscriptions are in place when the
        // handlers are counted.
        Frames(1);
        for (const auto& [event, count] : SubscriberCounts(*sdk)) {
            EXPECT_EQ(count, IsProbed(event) ? 2u : 1u) << event << " after load " << load;
        }
    }
    sdk->failLoads = true;
    // Enough for an answer and a 2 s wait. Had the count survived even one reload, its two
    // failures would make the first wait 8 s, and no retry would fall within this time.
    Run(4);
    const std::vector<double> delays = RetryDelays(interstitialAnswers, "LoadInterstitial");
    ASSERT_FALSE(delays.empty());
    EXPECT_EQ(delays.front(), 2.0) << "the new service counts failures from zero";
}

INSTANTIATE_TEST_SUITE_P(AdServiceTest, ReloadWithAdsInFlight,
                         ::testing::Values(Order::MediationFirst, Order::ServiceFirst),
                         [](const ::testing::TestParamInfo<Order>& info) {
                             // Names the two runs in the test report, which would otherwise carry
                             // their index.
                             return info.param == Order::MediationFirst ? "MediationCreatedFirst"
                                                                        : "ServiceCreatedFirst";
                         });
