#include "archer/scenes.h"

#include <memory>
#include <string>
#include <vector>

#include "archer/bot.h"
#include "archer/cam_follow.h"
#include "archer/scene_parts.h"
#include "engine/core/engine.h"
#include "engine/core/scene_registry.h"

namespace archer {

namespace {

using parts::kArcherHalfHeight;

constexpr int kLauncherIndex = 0;
constexpr int kSecondLevelIndex = 2;

constexpr parts::PlayerTuning kPlayer{
    .runVelocity = 7.0f,
    .jumpHeight = 3.2f,
    .fallMultiplier = 2.0f,
    .gravity = 2.5f,
    .startHealth = 100,
    .headDamage = 50,
    .bodyDamage = 20,
};

constexpr parts::BowTuning kPlayerBow{.numberOfArrows = 15, .maxForce = 5.0f, .maxVelocity = 26.0f};

constexpr parts::CameraTuning kCamera{
    .xoff = 8.0f,
    .yoff = -3.5f,
    .yoffHigh = -2.0f,
    .cameraSpeed = 5.0f,
    .maxDistanceFromGround = 5.5f,
    .minDistanceFromGround = 3.0f,
    .orthographicSize = 12.0f,
    .minHalfWidth = 12.0f,
    .leadShare = 0.375f,
    .liftShare = 0.6f,
};
// On a phone the camera adds 8 to yoff as it starts; near the ground it then sits this far above
// the archer, which leaves the archer above the buttons and the sky for its arrows.
constexpr float kMobileViewYoff = -2.5f;

parts::CameraTuning CameraFor(const engine::Scene& scene) {
    parts::CameraTuning tuning = kCamera;
    if (scene.engine().input().MobilePlatform()) tuning.yoff = kMobileViewYoff - CamFollow::kMobileExtraYoff;
    return tuning;
}

// Level 1: the enemy keeps watch on a tower over the path; the exit waits on a plateau that only the
// rising platform reaches.
constexpr parts::EnemyTuning kTowerEnemy{
    .startHealth = 100,
    .headDamage = 50,
    .bodyDamage = 20,
    .maxDistance2Shoot = 28.0f,
    .time2Anothershoot = 1.5f,
};

// Level 2: the enemy shoots faster and farther, and takes more hits, from a ledge high over the path;
// the rising platform lifts the player up to it.
constexpr parts::EnemyTuning kLedgeEnemy{
    .startHealth = 120,
    .headDamage = 50,
    .bodyDamage = 20,
    .maxDistance2Shoot = 32.0f,
    .time2Anothershoot = 1.1f,
};

constexpr float kPlatformSpeed = 2.5f;
// Above the highest arrow arc: the ceiling on the walls stops only archers climbing them.
constexpr float kBoundaryHeight = 44.0f;

struct Duel {
    engine::GameObject& player;
    engine::GameObject& ground;
};

// What both levels share: the player with its bow, the interface, the camera.
void AddPlayerSide(engine::Scene& scene, const Duel& duel, const char* levelTitle) {
    parts::AddPlayerBow(scene, duel.player, kPlayerBow);
    parts::AddInterface(scene, *duel.player.GetComponent<ArcherControl>(), levelTitle);
    parts::AddCamera(scene, duel.player, duel.ground, CameraFor(scene));
}

}  // namespace

void BuildFirstLevel(engine::Scene& scene) {
    parts::AddSky(scene, -30.0f, 110.0f);
    engine::GameObject& ground = parts::AddGround(scene, -30.0f, 110.0f);
    parts::AddBounds(scene, -24.0f, 97.0f, kBoundaryHeight);
    parts::AddTree(scene, -12.0f, 0.0f);
    parts::AddTree(scene, 14.0f, 0.0f);
    parts::AddTree(scene, 44.0f, 0.0f);
    const float deckTop = 4.5f;
    parts::AddWatchtower(scene, 32.0f, deckTop);
    parts::AddRisingPlatform(scene, 54.0f, 0.6f, kPlatformSpeed);
    const float plateauTop = 5.0f;
    parts::AddPlateau(scene, 56.2f, 96.0f, plateauTop);
    parts::AddTree(scene, 80.0f, plateauTop);
    parts::AddLevelExit(scene, 89.0f, plateauTop, kSecondLevelIndex);

    engine::GameObject& player = parts::AddPlayer(scene, {0.0f, kArcherHalfHeight}, kPlayer);
    parts::AddEnemy(scene, {32.0f, deckTop + kArcherHalfHeight}, kTowerEnemy, player);
    AddPlayerSide(scene, {player, ground}, "Level 1");
}

void BuildSecondLevel(engine::Scene& scene) {
    parts::AddSky(scene, -30.0f, 120.0f);
    engine::GameObject& ground = parts::AddGround(scene, -30.0f, 120.0f);
    parts::AddBounds(scene, -24.0f, 100.0f, kBoundaryHeight);
    parts::AddTree(scene, -10.0f, 0.0f);
    parts::AddTree(scene, 20.0f, 0.0f);
    parts::AddTree(scene, 76.0f, 0.0f);
    const float ledgeTop = 5.6f;
    parts::AddLedge(scene, 40.0f, 52.0f, ledgeTop);
    parts::AddRisingPlatform(scene, 37.6f, 0.6f, kPlatformSpeed);
    parts::AddWall(scene, "lowWall", 66.0f, 2.4f);
    parts::AddLevelExit(scene, 90.0f, 0.0f, kLauncherIndex);

    engine::GameObject& player = parts::AddPlayer(scene, {0.0f, kArcherHalfHeight}, kPlayer);
    parts::AddEnemy(scene, {48.0f, ledgeTop + kArcherHalfHeight}, kLedgeEnemy, player);
    AddPlayerSide(scene, {player, ground}, "Level 2");
}

void Register(engine::SceneRegistry& registry) {
    const std::vector<std::string> buildTable = {"launcher", "archer", "archer2"};
    registry.Add("archer", BuildFirstLevel, buildTable);
    registry.Add("archer2", BuildSecondLevel, buildTable);
    for (const char* level : {"archer", "archer2"}) {
        registry.AddBot(level, [] { return std::make_unique<ArcherBot>(); });
    }
    registry.AddOperation("ArcherControl.DownRight", &ArcherControl::DownRight);
    registry.AddOperation("ArcherControl.UpRight", &ArcherControl::UpRight);
    registry.AddOperation("ArcherControl.DownLeft", &ArcherControl::DownLeft);
    registry.AddOperation("ArcherControl.UpLeft", &ArcherControl::UpLeft);
    registry.AddOperation("ArcherControl.MobileJumpInput", &ArcherControl::MobileJumpInput);
    registry.AddOperation("UIController.Restart", &UIController::Restart);
}

}  // namespace archer
