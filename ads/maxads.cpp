/*
 * Drives the SDK's ad formats through the one `mediation` reference. OnStart initialises the SDK
 * and sets up every format; the MREC and full-screen setups subscribe their handlers through
 * Listen, which keeps the subscriptions for OnDestroy to undo. From then on events drive the
 * full-screen formats: a closed ad or a failed display leads to a new load, a failed load to a
 * delayed one, and a finished load resets the failure count. The full-screen show calls only use
 * an ad that is ready and leave loading to those events.
 */
#include "ads/maxads.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace ads {

// The strings are copied, so the caller's settings need not outlive the service.
maxads::maxads(const AdSettings& settings)
    : sdkKey(settings.sdkKey),
      mrecAdUnitId(settings.mrecAdUnitId),
      bannerAdUnitId(settings.bannerAdUnitId),
      adUnitId(settings.rewardedAdUnitId),
      InteradUnitId(settings.interstitialAdUnitId) {}

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid for every instance.
const maxads::InitHandler& maxads::SharedInitHandler() {
    static const InitHandler handler = [](const platform::SdkConfiguration&) {};
    return handler;
}

// Wraps a member function in a lambda that passes the event's arguments on. `Args` is deduced from
// both the event and the handler, so a handler whose parameters differ from the event's does not
// compile. The lambda holds a bare `this`, which is why each subscription is stored for OnDestroy.
template <class... Args>
void maxads::Listen(platform::AdEvent<Args...>& event, void (maxads::*handler)(const Args&...)) {
    subscriptions_.push_back(
        event.Subscribe([this, handler](const Args&... args) { (this->*handler)(args...); }));
}

void maxads::OnStart() {
    platform::AdMediation& sdk = *mediation;
    // Subscribed before InitializeSdk, so that a completion reported during that call still finds
    // the handler.
    subscriptions_.push_back(sdk.sdkInitialized.Subscribe(SharedInitHandler()));
    sdk.SetSdkKey(sdkKey);
    sdk.InitializeSdk();
    // Nothing waits for the initialisation to complete: the SDK accepts requests meanwhile.
    InitializeBannerAds();
    // InitializeBannerAds creates and colours the banner but makes no show call; the banner has to
    // exist before this line.
    sdk.ShowBanner(bannerAdUnitId);
    InitializeMRecAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    // Only the scene with build index 0 asks for the MREC view at the start; elsewhere that is
    // left to a showMRECad call.
    if (engine().activeScene()->buildIndex() == 0) showMRECad();
}

void maxads::OnDestroy() {
    // Each subscription is ended before its handle is dropped. The emptied list leaves a repeated
    // call nothing to do.
    for (platform::AdSubscription& subscription : subscriptions_) subscription.Unsubscribe();
    subscriptions_.clear();
}

void maxads::InitializeBannerAds() {
    mediation->CreateBanner(bannerAdUnitId, platform::AdPosition::TopCenter);
    mediation->SetBannerBackgroundColor(bannerAdUnitId, engine::Color::White());
}

void maxads::InitializeMRecAds() {
    platform::AdMediation& sdk = *mediation;
    sdk.CreateMRec(mrecAdUnitId, platform::AdPosition::CenterRight);
    Listen(sdk.mrec.loaded, &maxads::OnMRecAdLoadedEvent);
    Listen(sdk.mrec.loadFailed, &maxads::OnMRecAdLoadFailedEvent);
    Listen(sdk.mrec.clicked, &maxads::OnMRecAdClickedEvent);
    Listen(sdk.mrec.revenuePaid, &maxads::OnMRecAdRevenuePaidEvent);
    Listen(sdk.mrec.expanded, &maxads::OnMRecAdExpandedEvent);
    Listen(sdk.mrec.collapsed, &maxads::OnMRecAdCollapsedEvent);
}

// The handlers are attached before the first load, so that its result reaches them. Otherwise a
// failure of that load would start no retry, and nothing would request another.
// InitializeRewardedAds keeps the same order.
void maxads::InitializeInterstitialAds() {
    platform::InterstitialEvents& events = mediation->interstitial;
    Listen(events.loaded, &maxads::OnInterstitialLoadedEvent);
    Listen(events.loadFailed, &maxads::OnInterstitialLoadFailedEvent);
    Listen(events.displayed, &maxads::OnInterstitialDisplayedEvent);
    Listen(events.clicked, &maxads::OnInterstitialClickedEvent);
    Listen(events.hidden, &maxads::OnInterstitialHiddenEvent);
    Listen(events.displayFailed, &maxads::OnInterstitialAdFailedToDisplayEvent);
    LoadInterstitial();
}

void maxads::InitializeRewardedAds() {
    platform::RewardedEvents& events = mediation->rewarded;
    Listen(events.loaded, &maxads::OnRewardedAdLoadedEvent);
    Listen(events.loadFailed, &maxads::OnRewardedAdLoadFailedEvent);
    Listen(events.displayed, &maxads::OnRewardedAdDisplayedEvent);
    Listen(events.clicked, &maxads::OnRewardedAdClickedEvent);
    Listen(events.revenuePaid, &maxads::OnRewardedAdRevenuePaidEvent);
    Listen(events.hidden, &maxads::OnRewardedAdHiddenEvent);
    Listen(events.displayFailed, &maxads::OnRewardedAdFailedToDisplayEvent);
    Listen(events.receivedReward, &maxads::OnRewardedAdReceivedRewardEvent);
    LoadRewardedAd();
}

void maxads::showMRECad() { mediation->ShowMRec(mrecAdUnitId); }

void maxads::hideMRECad() { mediation->HideMRec(mrecAdUnitId); }

// An ad that is not ready is neither queued nor requested here, and the call is simply dropped.
// showVideoAd works the same way.
void maxads::showInterAD() {
    if (mediation->IsInterstitialReady(InteradUnitId)) mediation->ShowInterstitial(InteradUnitId, {}, {});
}

void maxads::showVideoAd() {
    if (mediation->IsRewardedAdReady(adUnitId)) mediation->ShowRewardedAd(adUnitId, {}, {});
}

void maxads::LoadInterstitial() { mediation->LoadInterstitial(InteradUnitId); }

void maxads::LoadRewardedAd() { mediation->LoadRewardedAd(adUnitId); }

// The count goes up before the delay is computed, so the first failure waits 2^1 = 2 s, the second
// 4 s, and the sixth and later ones 64 s. If an interstitial fails and then a rewarded video, they
// wait 2 s and 4 s. The cap also keeps the shift small however long the failures go on.
void maxads::RetryAfterBackOff(std::string_view loadName, void (maxads::*load)()) {
    retryAttempt += 1;
    const float delay = static_cast<float>(1 << std::min(6, retryAttempt));
    Invoke(
        loadName, [this, load] { (this->*load)(); }, delay);
}

// MREC: nothing to do for any of its events.

void maxads::OnMRecAdLoadedEvent(const std::string&, const platform::AdInfo&) {}
// Unlike the full-screen formats, a failed MREC load starts no retry here.
void maxads::OnMRecAdLoadFailedEvent(const std::string&, const platform::ErrorInfo&) {}
void maxads::OnMRecAdClickedEvent(const std::string&, const platform::AdInfo&) {}
void maxads::OnMRecAdRevenuePaidEvent(const std::string&, const platform::AdInfo&) {}
void maxads::OnMRecAdExpandedEvent(const std::string&, const platform::AdInfo&) {}
void maxads::OnMRecAdCollapsedEvent(const std::string&, const platform::AdInfo&) {}

// Interstitial.

void maxads::OnInterstitialLoadedEvent(const std::string&, const platform::AdInfo&) { retryAttempt = 0; }

void maxads::OnInterstitialLoadFailedEvent(const std::string&, const platform::ErrorInfo&) {
    RetryAfterBackOff("LoadInterstitial", &maxads::LoadInterstitial);
}

void maxads::OnInterstitialDisplayedEvent(const std::string&, const platform::AdInfo&) {}

void maxads::OnInterstitialClickedEvent(const std::string&, const platform::AdInfo&) {}

// Loading begins as the ad closes, so that the next one can be ready by the next showInterAD.
void maxads::OnInterstitialHiddenEvent(const std::string&, const platform::AdInfo&) { LoadInterstitial(); }

// Loads at once without the back-off, and leaves the failure count as it is: only the result of a
// load changes it.
void maxads::OnInterstitialAdFailedToDisplayEvent(const std::string&, const platform::ErrorInfo&,
                                                  const platform::AdInfo&) {
    LoadInterstitial();
}

// Rewarded video.

void maxads::OnRewardedAdLoadedEvent(const std::string&, const platform::AdInfo&) { retryAttempt = 0; }

void maxads::OnRewardedAdLoadFailedEvent(const std::string&, const platform::ErrorInfo&) {
    RetryAfterBackOff("LoadRewardedAd", &maxads::LoadRewardedAd);
}

void maxads::OnRewardedAdDisplayedEvent(const std::string&, const platform::AdInfo&) {}

void maxads::OnRewardedAdClickedEvent(const std::string&, const platform::AdInfo&) {}

void maxads::OnRewardedAdRevenuePaidEvent(const std::string&, const platform::AdInfo&) {}

void maxads::OnRewardedAdHiddenEvent(const std::string&, const platform::AdInfo&) { LoadRewardedAd(); }

void maxads::OnRewardedAdFailedToDisplayEvent(const std::string&, const platform::ErrorInfo&,
                                              const platform::AdInfo&) {
    LoadRewardedAd();
}

// No reward is granted.
void maxads::OnRewardedAdReceivedRewardEvent(const std::string&, const platform::Reward&,
                                             const platform::AdInfo&) {}

}  // namespace ads
