#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Prefs;
class Scene;
}  // namespace engine

namespace shell {

// What a mini-game's launcher tile shows under its title, read from the store each time the
// launcher loads: its best, its level, a match in progress; empty when it has kept nothing yet.
struct TileResult {
    std::string_view scene;
    std::function<std::string(const engine::Prefs&)> text;
};

// The pack's menu: one tile per mini-game with the result it keeps, the sound and full-screen
// settings, and the exit confirmation on the back button.
void BuildLauncher(engine::Scene& scene, std::span<const TileResult> results = {});

}  // namespace shell
