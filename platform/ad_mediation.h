#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "platform/ad_event.h"
#include "platform/ad_panels.h"
#include "platform/ad_types.h"

namespace platform {

struct MRecEvents {
    AdEvent<std::string, AdInfo> loaded;
    AdEvent<std::string, ErrorInfo> loadFailed;
    AdEvent<std::string, AdInfo> clicked;
    AdEvent<std::string, AdInfo> revenuePaid;
    AdEvent<std::string, AdInfo> expanded;
    AdEvent<std::string, AdInfo> collapsed;
};

// The events that interstitials and rewarded videos share.
struct FullScreenAdEvents {
    AdEvent<std::string, AdInfo> loaded;
    AdEvent<std::string, ErrorInfo> loadFailed;
    AdEvent<std::string, AdInfo> displayed;
    AdEvent<std::string, AdInfo> clicked;
    AdEvent<std::string, AdInfo> hidden;  // closed by the player
    AdEvent<std::string, ErrorInfo, AdInfo> displayFailed;
};

struct InterstitialEvents : FullScreenAdEvents {};

struct RewardedEvents : FullScreenAdEvents {
    AdEvent<std::string, AdInfo> revenuePaid;
    AdEvent<std::string, Reward, AdInfo> receivedReward;  // raised before hidden
};

// One command that the SDK was given, as the simulated network notes it. The SDK key is never
// noted.
struct AdCall {
    std::string operation;  // "LoadInterstitial", "ShowBanner", ...
    std::string adUnitId;   // empty for the operations that take none
    double time = 0.0;      // scaled seconds
};

// The ad-mediation SDK, placed once in a scene, over a simulated ad network: a load is answered
// `loadSeconds` of real time after it was asked for, by a loaded or a load-failed event; the
// banner and the MREC view are drawn as labelled panels at their anchors; an interstitial or a
// rewarded video is a full-screen panel that the player closes with its "X".
//
// The SDK accepts every operation at any time, also before its initialisation is complete. Its
// events never arrive inside the call that caused them: they are raised from this component's
// frame work, on the main thread, in the order they arose. It keeps one banner and one MREC view:
// creating another moves the one there is to the new ad unit.
class AdMediation : public engine::Component {
public:
    AdMediation() = default;
    AdMediation(const AdMediation&) = delete;

    // The simulated network.
    float loadSeconds = 1.0f;                 // real seconds from a load request to its answer
    bool failLoads = false;                   // every load fails: set it in the scene to try the back-off
    std::vector<std::string> failingAdUnits;  // loads of these ad units fail too
    Reward reward{"Reward", 1};               // what a closed rewarded video grants

    AdEvent<SdkConfiguration> sdkInitialized;
    MRecEvents mrec;
    InterstitialEvents interstitial;
    RewardedEvents rewarded;

    void SetSdkKey(std::string_view key);
    void InitializeSdk(std::optional<std::vector<std::string>> adUnitIds = std::nullopt);

    void CreateBanner(const std::string& adUnitId, AdPosition position);
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);

    void CreateMRec(const std::string& adUnitId, AdPosition position);
    void ShowMRec(const std::string& adUnitId);
    void HideMRec(const std::string& adUnitId);

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId, std::optional<std::string> placement,
                          std::optional<std::string> customData);

    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, std::optional<std::string> placement,
                        std::optional<std::string> customData);

    // What the player does to the placeholders; their controls call these.
    void ClickMRec();
    void ClickFullScreenAd();
    void CloseFullScreenAd();

    // The commands given so far; queries (is ready) are not noted.
    const std::vector<AdCall>& Calls() const { return calls_; }
    const AdPanels& Panels() const { return panels_; }
    bool FullScreenAdShowing() const { return showing_.has_value(); }

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct FullScreenUnit {
        AdFormat format;
        std::string adUnitId;
        UnitState state = UnitState::Idle;
    };
    struct ViewUnit {
        std::string adUnitId;
        bool created = false;
        bool shown = false;
        bool loaded = false;
        AdPosition position = AdPosition::TopCenter;
    };
    struct PendingRaise {
        double due;  // unscaled seconds
        std::function<void()> raise;
    };

    void Note(std::string_view operation, const std::string& adUnitId);
    void Defer(float delaySeconds, std::function<void()> raise);
    bool LoadFails(const std::string& adUnitId) const;
    AdInfo InfoOf(AdFormat format, const std::string& adUnitId) const;
    FullScreenAdEvents& EventsOf(AdFormat format);

    void FitBanner();
    void FinishMRecLoad(std::string adUnitId);
    void RaiseMRecImpression();

    FullScreenUnit& UnitOf(AdFormat format, const std::string& adUnitId);
    const FullScreenUnit* FindUnit(AdFormat format, const std::string& adUnitId) const;
    void Load(AdFormat format, const std::string& adUnitId);
    void FinishLoad(AdFormat format, std::string adUnitId);
    void Show(AdFormat format, const std::string& adUnitId);
    void FailToShow(AdFormat format, const std::string& adUnitId, AdErrorCode code, std::string message);

    std::string sdkKey_;
    ViewUnit banner_;
    ViewUnit mrecView_;
    std::vector<FullScreenUnit> units_;
    std::optional<std::size_t> showing_;  // the unit on screen
    std::vector<PendingRaise> pending_;
    std::vector<PendingRaise> raising_;
    std::vector<AdCall> calls_;
    AdPanels panels_;
};

}  // namespace platform
