/*
 * Puts the ad mediation and the ad service on two objects of a scene, links them, and gives the
 * registry the operations that controls can call by name.
 */
#include "ads/ad_service.h"

#include "ads/maxads.h"
#include "engine/core/scene.h"
#include "engine/core/scene_registry.h"
#include "platform/ad_mediation.h"

namespace ads {

maxads& AddAdService(engine::Scene& scene, const AdSettings& settings) {
    auto& mediation = scene.CreateObject("AdMediation").AddComponent<platform::AdMediation>();
    auto& service = scene.CreateObject("ADS").AddComponent<maxads>(settings);
    // The service's constructor takes only the settings, so the link is made here. OnStart already
    // calls into the SDK through this reference, so it must be set before the service starts.
    service.mediation = mediation;
    return service;
}

void Register(engine::SceneRegistry& registry) {
    registry.AddOperation("maxads.InitializeBannerAds", &maxads::InitializeBannerAds);
    registry.AddOperation("maxads.InitializeMRecAds", &maxads::InitializeMRecAds);
    registry.AddOperation("maxads.InitializeInterstitialAds", &maxads::InitializeInterstitialAds);
    registry.AddOperation("maxads.InitializeRewardedAds", &maxads::InitializeRewardedAds);
    registry.AddOperation("maxads.showMRECad", &maxads::showMRECad);
    registry.AddOperation("maxads.hideMRECad", &maxads::hideMRECad);
    registry.AddOperation("maxads.showInterAD", &maxads::showInterAD);
    registry.AddOperation("maxads.showVideoAd", &maxads::showVideoAd);
}

}  // namespace ads
