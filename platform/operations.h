#pragma once

namespace engine {
class SceneRegistry;
}

namespace platform {

// Adds the operations that the stand-ins' own controls call ("AdMediation.CloseFullScreenAd",
// "RatePopup.Later", ...), so that a script can press them as the player would.
void Register(engine::SceneRegistry& registry);

}  // namespace platform
