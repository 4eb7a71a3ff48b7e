/*
 * Puts the duel together and registers it under the name "gangster". BuildScene lays the city and
 * the street, then creates the manager, both gunmen, the computer's control, the camera and the
 * screens, each step passing on references that the next ones need. The two tunings hold the
 * balance of the match, and whether the platform is a phone decides the help text, the camera's
 * bottom band and nothing else here. Register also exposes the bot and the operations that can be
 * called by name.
 */
#include "duels/gangster/scene.h"

#include <memory>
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

// Shared by the city, the street and the camera, so the view follows when the street is widened.
constexpr float kStreetHalfWidth = 9.0f;
constexpr float kFireRate = 0.9f;
constexpr float kCanalView = -3.0f;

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

// The mirror of the player's gunman: armForce is negative so that his arm swings round the
// opposite way. A bullet pushes him with 600 against the player's 1500, so he is the harder one to
// knock off.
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

// The texts have to match the input code: Space does both things because GPlayer and Gun each read
// "Jump", while the mouse only jumps and swings.
screens::Texts HowToPlay(bool phone) {
    return {
        .title = "Gangster Duel",
        .howToPlay = phone ? std::vector<std::string>{"Hold the screen to swing your gun arm.",
                                                      "Tap to jump; press Fire to shoot.",
                                                      "Knock the other off the street!"}
                           : std::vector<std::string>{"Hold the mouse to swing your gun arm.",
                                                      "Click to jump; Space fires and jumps.",
                                                      "Knock the other off the street!"},
        .twoPlayers = phone ? "2 Players: each holds their own half, with Fire"
                            : "2 Players: A swings and jumps, S fires; L and K",
    };
}

// On phones the fire control takes the bottom of the screen: the street stays above it.
constexpr float kPhoneBottomBand = 0.24f;

void AddCamera(engine::Scene& scene, engine::GameObject& gunman1, engine::GameObject& gunman2, bool phone) {
    engine::GameObject& object = kit::AddObject(scene, "Main Camera", nullptr, {0, 2});
    object.SetTag("MainCamera");
    // Set again in three dimensions, since the camera has to stand back from the scene at z -10.
    object.SetPosition({0, 2, -10});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    auto& fit = object.AddComponent<FightCamera>();
    fit.view = camera;
    fit.fighters = {gunman1, gunman2};
    // With a half width of 9 the arena spans -10.5 to 10.5 across and -3 to 7 in height.
    fit.arenaMin = {-kStreetHalfWidth - 1.5f, -3.0f};
    fit.arenaMax = {kStreetHalfWidth + 1.5f, 7.0f};
    fit.fighterMargin = 2.4f;
    fit.topBand = 0.2f;
    fit.bottomBand = phone ? kPhoneBottomBand : 0.06f;
    // A fallen gunman is followed down to the canal's water, not into the dark below it.
    fit.lowestView = kCanalView;
}

// Meant for a gunman whose tuning has isAI set, as GangsterAI does nothing for any other. It stays
// attached when two people play and simply idles.
void AddComputer(const parts::Gunman& gunman, GManager& manager) {
    auto& ai = gunman.player->gameObject().AddComponent<GangsterAI>();
    ai.player = *gunman.player;
    ai.manager = manager;
    ai.gun = *gunman.gun;
    ai.fireRate = kFireRate;
}

// Phones have no keys: a thumb's control fires each gun, at the right for one player, and in each
// player's own bottom corner for two. The controls show on phones only.
void AddFireButtons(engine::Scene& scene, screens::PlayersView& view, const parts::Gunman& left,
                    const parts::Gunman& right) {
    screens::AddThumbButton(scene, *view.onePlayerThumbs, "fireButton", "Fire", false,
                            engine::Bind(*left.gun, &Gun::Shoot));
    engine::Button& fire1 = screens::AddThumbButton(scene, *view.twoPlayerThumbs, "fireButton1", "Fire", true,
                                                    engine::Bind(*left.gun, &Gun::Shoot));
    engine::Button& fire2 = screens::AddThumbButton(scene, *view.twoPlayerThumbs, "fireButton2", "Fire",
                                                    false, engine::Bind(*right.gun, &Gun::Shoot));
    // Only the two-player controls are stored, because GPlayer and Gun read fireButton in that
    // mode alone; the one-player control needs nothing beyond its binding to Shoot.
    left.player->fireButton = fire1;
    right.player->fireButton = fire2;
}

}  // namespace

// The manager comes before the gunmen, who refer to it, and the screens before the fire buttons,
// which hang on the view they return. The scene keeps a pointer to lastPoint, so the caller must
// keep it alive as long as the scene.
void BuildScene(engine::Scene& scene, LastPoint& lastPoint) {
    parts::AddCity(scene, kStreetHalfWidth);
    parts::AddStreet(scene, kStreetHalfWidth);
    auto& manager = scene.CreateObject("manager").AddComponent<GManager>();
    manager.maxScore = kMatchPoints;
    manager.lastPoint = &lastPoint;
    manager.pointBurst = parts::AddSplashTemplate(scene);
    const parts::Gunman player = parts::AddGunman(scene, kPlayerGunman, manager);
    const parts::Gunman computer = parts::AddGunman(scene, kComputerGunman, manager);
    AddComputer(computer, manager);
    const bool phone = scene.engine().input().MobilePlatform();
    AddCamera(scene, player.player->gameObject(), computer.player->gameObject(), phone);

    screens::PlayersView& view = screens::AddScreens(scene, manager, HowToPlay(phone));
    AddFireButtons(scene, view, player, computer);
}

void Register(engine::SceneRegistry& registry) {
    // The last point outlives the scene's reload, and only that: it is kept here, in memory.
    registry.Add("gangster", [lastPoint = std::make_shared<LastPoint>()](engine::Scene& scene) {
        BuildScene(scene, *lastPoint);
    });
    // A new bot is made on each call, so no state carries over from one to the next.
    registry.AddBot("gangster", [] { return std::make_unique<GunmanBot>(); });
    // GManager is spelled out because StartGame is inherited: the type of &GManager::StartGame
    // names the base class, and deduction would pick that instead. Gun declares Shoot itself and
    // needs no such help.
    registry.AddOperation<GManager>("GManager.StartGame", &GManager::StartGame);
    registry.AddOperation<GManager>("GManager.StartTwoPlayers", &GManager::StartTwoPlayers);
    registry.AddOperation<GManager>("GManager.Restart", &GManager::Restart);
    registry.AddOperation<GManager>("GManager.PlayerScores", &GManager::PlayerScores);
    registry.AddOperation("Gun.Shoot", &Gun::Shoot);
}

}  // namespace duels::gangster
