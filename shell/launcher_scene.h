#pragma once

namespace engine {
class Scene;
}

namespace shell {

// The pack's menu: one control per mini-game, and the exit confirmation on the back button.
void BuildLauncher(engine::Scene& scene);

}  // namespace shell
