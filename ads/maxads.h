#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_settings.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "platform/ad_event.h"
#include "platform/ad_mediation.h"
#include "platform/ad_types.h"

namespace ads {

// The cricket scene's ad service. Before its first frame it initialises the ad-mediation SDK,
// creates and shows a banner, creates an MREC view and starts loading an interstitial and a
// rewarded video. It keeps both full-screen formats loaded: a failed load is retried after
// 2^min(6, failures) seconds, one failure count shared by both formats; an ad that was shown or
// failed to show is followed by a new load at once. Nothing is granted for a rewarded video.
//
// The SDK may outlive the service (a real one lives as long as the application), so the service
// unsubscribes every handler when it is destroyed: no handler of a destroyed service is ever run.
class maxads : public engine::Component {
public:
    // The SDK key and the ad-unit identifiers come from the deployment's ad settings.
    explicit maxads(const AdSettings& settings = {});
    maxads(const maxads&) = delete;

    engine::Ref<platform::AdMediation> mediation;  // the scene's SDK, set by the scene

    void OnStart() override;
    void OnDestroy() override;

    void InitializeBannerAds();
    void InitializeMRecAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void showMRECad();
    void hideMRECad();
    // Show the ad of the format if one is ready; otherwise nothing happens.
    void showInterAD();
    void showVideoAd();

private:
    using InitHandler = std::function<void(const platform::SdkConfiguration&)>;
    // One stateless handler for every instance: it ignores the configuration.
    static const InitHandler& SharedInitHandler();

    void LoadInterstitial();
    void LoadRewardedAd();
    void RetryAfterBackOff(std::string_view loadName, void (maxads::*load)());

    template <class... Args>
    void Listen(platform::AdEvent<Args...>& event, void (maxads::*handler)(const Args&...));

    void OnMRecAdLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnMRecAdLoadFailedEvent(const std::string& adUnitId, const platform::ErrorInfo& errorInfo);
    void OnMRecAdClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnMRecAdExpandedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnMRecAdCollapsedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);

    void OnInterstitialLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const platform::ErrorInfo& errorInfo);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                              const platform::ErrorInfo& errorInfo,
                                              const platform::AdInfo& adInfo);

    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const platform::ErrorInfo& errorInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const platform::ErrorInfo& errorInfo,
                                          const platform::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const platform::Reward& reward,
                                         const platform::AdInfo& adInfo);

    std::string sdkKey;
    std::string mrecAdUnitId;
    std::string bannerAdUnitId;
    std::string adUnitId;  // the rewarded video's
    int retryAttempt = 0;  // consecutive failed loads of either full-screen format
    std::string InteradUnitId;
    std::vector<platform::AdSubscription> subscriptions_;
};

}  // namespace ads
