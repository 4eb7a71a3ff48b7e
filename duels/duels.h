#pragma once

namespace engine {
class SceneRegistry;
}  // namespace engine

namespace duels {

// The two duels, "boxing" and "gangster", and the operations their controls call. They share
// the match progress in the prefs store.
void Register(engine::SceneRegistry& registry);

}  // namespace duels
