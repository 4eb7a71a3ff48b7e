/*
 * Assembles the runner's scene in dependency order, and registers it together with its bot and the
 * four operations behind its buttons. The characters, the coin manager and the player come early
 * because the camera, road, game manager and screens are handed references to them. Those
 * references must stay valid while further objects are added to the scene.
 */
#include "runner/scene.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "platform/runner_template/sound_manager.h"
#include "runner/bot.h"
#include "runner/scene_parts.h"

namespace runner {

namespace rt = platform::runner_template;

void BuildScene(engine::Scene& scene) {
    rt::CharacterManager& characters = parts::AddCharacters(scene);
    auto& coins = scene.CreateObject("CoinManager").AddComponent<rt::CoinManager>();
    scene.CreateObject("SoundManager").AddComponent<rt::SoundManager>();

    PlayerController& player = parts::AddPlayer(scene);
    rt::CameraController& camera = parts::AddCamera(scene, player.gameObject());
    // The camera needs a player to follow and the player needs the camera, so this half of the
    // link waits until both exist.
    player.cameraController = camera;
    parts::AddRoad(scene, player.gameObject(), coins);

    auto& manager = scene.CreateObject("GameManager").AddComponent<rt::GameManager>();
    manager.playerDied = &PlayerController::PlayerDied;
    manager.player = player.gameObject();
    manager.characterManager = characters;
    manager.coinManager = coins;
    parts::AddInterface(scene, manager, characters);
}

void Register(engine::SceneRegistry& registry) {
    registry.Add("runner", BuildScene);
    registry.AddBot("runner", [] { return std::make_unique<RunnerBot>(); });
    registry.AddOperation("GameManager.StartGame", &rt::GameManager::StartGame);
    registry.AddOperation("GameManager.Restart", &rt::GameManager::Restart);
    registry.AddOperation("CharacterManager.NextCharacter", &rt::CharacterManager::NextCharacter);
    registry.AddOperation("CharacterManager.PreviousCharacter", &rt::CharacterManager::PreviousCharacter);
}

}  // namespace runner
