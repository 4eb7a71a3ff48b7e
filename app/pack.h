#pragma once

namespace engine {
class SceneRegistry;
}

namespace app {

// Registers every scene of the pack, its build tables and the operations its controls call.
void RegisterPack(engine::SceneRegistry& registry);

} // namespace app
