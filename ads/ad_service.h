#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

#include "ads/ad_settings.h"

namespace ads {

class maxads;

// Adds the ad objects to a scene being built: the ad-mediation SDK and the ad service that uses it,
// with the deployment's ad settings.
maxads& AddAdService(engine::Scene& scene, const AdSettings& settings);

// Adds the service's public operations for the controls ("maxads.showInterAD", ...).
void Register(engine::SceneRegistry& registry);

}  // namespace ads
