#pragma once

#include <memory>

#include "engine/components/renderers.h"
#include "engine/core/scene.h"
#include "platform/runner_template/camera_controller.h"
#include "platform/runner_template/character_manager.h"
#include "platform/runner_template/coin_manager.h"
#include "platform/runner_template/game_manager.h"
#include "runner/player_controller.h"

// The pieces the runner's scene is built from, as a scene editor would lay them out. The road runs
// along +z with its top at height 0; the player starts at the origin, in the middle lane.
namespace runner::parts {

namespace rt = platform::runner_template;

inline constexpr const char* kCurvedWorld = "curvedWorld";
// How steeply the world bends away: cars come up over the horizon some 150 units ahead.
inline constexpr float kCurvature = 0.0007f;

// A material of the bent world, shared by everything drawn in that colour.
std::shared_ptr<engine::Material> WorldMaterial(engine::Color color);

// The world.
rt::CharacterManager& AddCharacters(engine::Scene& scene);
rt::CameraController& AddCamera(engine::Scene& scene, engine::GameObject& player);
PlayerController& AddPlayer(engine::Scene& scene);
void AddRoad(engine::Scene& scene, engine::GameObject& player, rt::CoinManager& coins);

// The screens, wired to the game manager.
void AddInterface(engine::Scene& scene, rt::GameManager& manager, rt::CharacterManager& characters);

}  // namespace runner::parts
