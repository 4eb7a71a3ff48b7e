#pragma once

#include <string>

namespace ads {

// The ad settings of a deployment: the SDK key and the four ad-unit identifiers of the publisher's
// account. They are secrets: never print, log or show them. The defaults name no account; only the
// shipped program is given the deployment's own settings (set when it is configured, see
// app/CMakeLists.txt), so that no test, tool or library carries them.
struct AdSettings {
    std::string sdkKey =
        "no-deployment-settings-no-deployment-settings-no-deployment-settings-no-deployment-set";
    std::string mrecAdUnitId = "00000000000000a1";
    std::string bannerAdUnitId = "00000000000000a2";
    std::string rewardedAdUnitId = "00000000000000a3";
    std::string interstitialAdUnitId = "00000000000000a4";
};

}  // namespace ads
