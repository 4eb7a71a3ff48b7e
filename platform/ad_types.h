#pragma once

#include <string>

// The values that the ad-mediation SDK takes and hands to its event handlers.
namespace platform {

// The nine screen anchors at which a banner or an MREC view can sit.
enum class AdPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

enum class AdFormat { Banner, MRec, Interstitial, Rewarded };

// What the SDK reports when its initialisation is complete.
struct SdkConfiguration {
    bool initialized = false;  // false when no SDK key was set
};

// The ad that an event is about.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Banner;
    std::string networkName;
    double revenue = 0.0;  // in the account's currency; the simulated network pays nothing
};

enum class AdErrorCode {
    NoFill,          // the network had no ad to give
    NotReady,        // a show was asked for while no ad of that unit was loaded
    AlreadyShowing,  // a full-screen ad was asked for while another is on screen
};

struct ErrorInfo {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

// What a watched rewarded video earns the player.
struct Reward {
    std::string label;
    int amount = 0;
};

}  // namespace platform
