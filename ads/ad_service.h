#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace ads {

class maxads;

// Adds the ad objects to a scene being built: the ad-mediation SDK and the ad service that uses it.
maxads& AddAdService(engine::Scene& scene);

// Adds the service's public operations for the controls ("maxads.showInterAD", ...).
void Register(engine::SceneRegistry& registry);

}  // namespace ads
