#include "duels/gangster/scene.h"

#include <string>
#include <vector>

#include "duels/fight_camera.h"
#include "duels/gangster/bot.h"
#include "duels/gangster/gangster_ai.h"
#include "duels/gangster/street_parts.h"
#include "duels/scene_kit.h"
#include "duels/screens.h"
#include "engine/components/camera.h"
#include "engine/components/ui_build.h"
#include "engine/core/engine.h"
#include "engine/core/scene_registry.h"

namespace duels::gangster {

namespace {

constexpr float kStreetHalfWidth = 9.0f;
constexpr float kFireRate = 0.9f;

// The player's gunman on the left; the computer's hops, swings and fires on its own.
constexpr parts::GunmanTuning kPlayerGunman{
    .name = "gunman1",
    .x = -4.5f,
    .facing = 1.0f,
    .playerIndex = 1,
    .isAI = false,
    .jumpForce = 420.0f,
    .moveForce = 40.0f,
    .armForce = 33.0f,
    .forwardLean = 20.0f,
    .backLean = 14.0f,
    .bulletImpact = 1500.0f,
    .shootForce = 0.6f,
    .bullets = 3,
};

constexpr parts::GunmanTuning kComputerGunman{
    .name = "gunman2",
    .x = 4.5f,
    .facing = -1.0f,
    .playerIndex = 2,
    .isAI = true,
    .jumpForce = 420.0f,
    .moveForce = 40.0f,
    .armForce = -33.0f,
    .forwardLean = 20.0f,
    .backLean = 14.0f,
    .bulletImpact = 600.0f,
    .shootForce = 0.6f,
    .bullets = 3,
};

screens::Texts HowToPlay(bool phone) {
    return {
        .title = "Gangster Duel",
        .howToPlay = phone ? std::vector<std::string>{"Hold the screen to swing your gun arm.",
                                                      "Tap to jump; press Fire to shoot.",
                                                      "Knock the other off the street!"}
                           : std::vector<std::string>{"Hold the mouse to swing your gun arm.",
                                                      "Click to jump; Space fires and jumps.",
                                                      "Knock the other off the street!"},
        .player1 = "You",
        .player2 = "Computer",
    };
}

// On phones the fire control takes the bottom of the screen: the street stays above it.
constexpr float kPhoneBottomBand = 0.24f;

void AddCamera(engine::Scene& scene, engine::GameObject& gunman1, engine::GameObject& gunman2, bool phone) {
    engine::GameObject& object = kit::AddObject(scene, "Main Camera", nullptr, {0, 2});
    object.SetTag("MainCamera");
    object.SetPosition({0, 2, -10});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    auto& fit = object.AddComponent<FightCamera>();
    fit.view = camera;
    fit.fighters = {gunman1, gunman2};
    fit.arenaMin = {-kStreetHalfWidth - 1.5f, -3.0f};
    fit.arenaMax = {kStreetHalfWidth + 1.5f, 7.0f};
    fit.fighterMargin = 2.4f;
    fit.topBand = 0.2f;
    fit.bottomBand = phone ? kPhoneBottomBand : 0.06f;
}

void AddComputer(const parts::Gunman& gunman, GManager& manager) {
    auto& ai = gunman.player->gameObject().AddComponent<GangsterAI>();
    ai.player = *gunman.player;
    ai.manager = manager;
    ai.gun = *gunman.gun;
    ai.fireRate = kFireRate;
}

}  // namespace

void BuildScene(engine::Scene& scene) {
    parts::AddCity(scene, kStreetHalfWidth);
    parts::AddStreet(scene, kStreetHalfWidth);
    auto& manager = scene.CreateObject("manager").AddComponent<GManager>();
    manager.maxScore = kMatchPoints;
    const parts::Gunman player = parts::AddGunman(scene, kPlayerGunman, manager);
    const parts::Gunman computer = parts::AddGunman(scene, kComputerGunman, manager);
    AddComputer(computer, manager);
    const bool phone = scene.engine().input().MobilePlatform();
    AddCamera(scene, player.player->gameObject(), computer.player->gameObject(), phone);

    engine::GameObject& overlay = screens::AddScreens(scene, manager, HowToPlay(phone));
    // Phones have no Space key: the thumb's control fires the gun.
    if (phone)
        screens::AddThumbButton(scene, overlay, "fireButton", "Fire", engine::Bind(*player.gun, &Gun::Shoot));
}

void Register(engine::SceneRegistry& registry) {
    registry.Add("gangster", BuildScene);
    registry.AddBot("gangster", [] { return std::make_unique<GunmanBot>(); });
    registry.AddOperation<GManager>("GManager.StartGame", &GManager::StartGame);
    registry.AddOperation<GManager>("GManager.Restart", &GManager::Restart);
    registry.AddOperation<GManager>("GManager.PlayerScores", &GManager::PlayerScores);
    registry.AddOperation("Gun.Shoot", &Gun::Shoot);
}

}  // namespace duels::gangster
