#pragma once

#include "ads/ad_settings.h"

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace cricket {

// The scene "cricket": the field, the bowler and the batsman, the menu and game-over panels, the
// slow-motion controller, the ad service (with the deployment's ad settings), the floating texts
// and the rate popup.
void BuildScene(engine::Scene& scene, const ads::AdSettings& adSettings = {});
// Adds the scene, with its build table {"launcher", "cricket"}, and the operations its controls call.
void Register(engine::SceneRegistry& registry, const ads::AdSettings& adSettings = {});

}  // namespace cricket
