#pragma once

#include "ads/ad_settings.h"

namespace engine {
class Engine;
class SceneRegistry;
}  // namespace engine

namespace app {

// Registers every scene of the pack, its build tables and the operations its controls call. Only the
// shipped program passes the deployment's ad settings; everything else plays with ads that name no
// account.
void RegisterPack(engine::SceneRegistry& registry, const ads::AdSettings& adSettings = {});

// Quitting from a mini-game leads back to the launcher; only the launcher quits the application.
void LeaveMiniGameOrQuit(engine::Engine& engine);

}  // namespace app
