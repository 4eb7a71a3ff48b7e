/*
 * Maps string names to member functions of AdMediation and RatePopup in the scene registry;
 * RateUs, Later and SetStars are also what the popup's own buttons are bound to, so both routes
 * run the same code.
 */
#include "platform/operations.h"

#include "engine/core/scene_registry.h"
#include "platform/ad_mediation.h"
#include "platform/rate_popup.h"

namespace platform {

void Register(engine::SceneRegistry& registry) {
    registry.AddOperation("AdMediation.ClickMRec", &AdMediation::ClickMRec);
    registry.AddOperation("AdMediation.ClickFullScreenAd", &AdMediation::ClickFullScreenAd);
    registry.AddOperation("AdMediation.CloseFullScreenAd", &AdMediation::CloseFullScreenAd);
    registry.AddOperation("RatePopup.SetStars", &RatePopup::SetStars);
    registry.AddOperation("RatePopup.RateUs", &RatePopup::RateUs);
    registry.AddOperation("RatePopup.Later", &RatePopup::Later);
}

}  // namespace platform
