#include "duels/boxing/scene.h"

#include <memory>

#include "duels/boxing/bot.h"
#include "duels/boxing/boxing_manager.h"
#include "duels/boxing/ring_parts.h"
#include "duels/fight_camera.h"
#include "duels/scene_kit.h"
#include "duels/screens.h"
#include "engine/components/camera.h"
#include "engine/core/engine.h"
#include "engine/core/scene_registry.h"

namespace duels::boxing {

namespace {

constexpr float kRingHalfWidth = 10.0f;
// On a phone held upright the view keeps to the boxers' part of the ring.
constexpr float kUprightHalfWidth = 4.5f;

// The player's boxer on the left; the computer's only rocks and waits with its gloves up, but leans
// further in and holds its jab further out, so that a jump at the wrong moment lands on its glove.
// With two players, the right boxer is a player's like the left one.
constexpr parts::BoxerTuning kPlayerBoxer{
    .name = "boxer1",
    .x = -4.0f,
    .facing = 1.0f,
    .playerIndex = 1,
    .isAI = false,
    .jumpForce = 1250.0f,
    .moveForce = 45.0f,
    .forwardLean = 30.0f,
    .backLean = 14.0f,
    .punchImpact = 1500.0f,
    .reach = 0.95f,
    .computerForwardLean = 0.0f,
    .computerReach = 0.0f,
    .trunks = {0.85f, 0.16f, 0.16f},
    .gloves = {0.90f, 0.12f, 0.12f},
};

constexpr parts::BoxerTuning kComputerBoxer{
    .name = "boxer2",
    .x = 4.0f,
    .facing = -1.0f,
    .playerIndex = 2,
    .isAI = true,
    .jumpForce = 1250.0f,
    .moveForce = 45.0f,
    .forwardLean = 30.0f,
    .backLean = 14.0f,
    .punchImpact = 1500.0f,
    .reach = 0.95f,
    .computerForwardLean = 35.0f,
    .computerReach = 1.3f,
    .trunks = {0.16f, 0.34f, 0.85f},
    .gloves = {0.15f, 0.32f, 0.92f},
};

screens::Texts HowToPlay(bool phone) {
    return {
        .title = "Boxing",
        .howToPlay = {"Your boxer rocks to and fro.",
                      phone ? "Tap to jump," : "Click or press Space to jump,",
                      "and land a glove on the other boxer!"},
        .twoPlayers = phone ? "2 Players: each taps their own half"
                            : "2 Players: the left boxer jumps on A, the right on L",
    };
}

constexpr engine::Color kHallDark{0.05f, 0.05f, 0.08f, 1.0f};

void AddCamera(engine::Scene& scene, engine::GameObject& boxer1, engine::GameObject& boxer2) {
    engine::GameObject& object = kit::AddObject(scene, "Main Camera", nullptr, {0, 3});
    object.SetTag("MainCamera");
    object.SetPosition({0, 3, -10});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.backgroundColor = kHallDark;
    auto& fit = object.AddComponent<FightCamera>();
    fit.view = camera;
    fit.fighters = {boxer1, boxer2};
    fit.arenaMin = {-kRingHalfWidth - 0.8f, -1.6f};
    fit.arenaMax = {kRingHalfWidth + 0.8f, 7.5f};
    fit.fighterMargin = 2.6f;
    fit.topBand = 0.2f;
    fit.bottomBand = 0.06f;
    fit.uprightHalfWidth = kUprightHalfWidth;
}

}  // namespace

void BuildScene(engine::Scene& scene, LastPoint& lastPoint) {
    parts::AddHall(scene, kRingHalfWidth);
    parts::AddRing(scene, kRingHalfWidth);
    auto& manager = scene.CreateObject("manager").AddComponent<BoxingManager>();
    manager.maxScore = kMatchPoints;
    manager.lastPoint = &lastPoint;
    engine::GameObject& blood = parts::AddBloodTemplate(scene);
    Player& boxer1 = parts::AddBoxer(scene, kPlayerBoxer, manager, blood);
    Player& boxer2 = parts::AddBoxer(scene, kComputerBoxer, manager, blood);
    AddCamera(scene, boxer1.gameObject(), boxer2.gameObject());
    manager.pointBurst = blood;
    screens::AddScreens(scene, manager, HowToPlay(scene.engine().input().MobilePlatform()));
}

void Register(engine::SceneRegistry& registry) {
    // The last point outlives the scene's reload, and only that: it is kept here, in memory.
    registry.Add("boxing", [lastPoint = std::make_shared<LastPoint>()](engine::Scene& scene) {
        BuildScene(scene, *lastPoint);
    });
    registry.AddBot("boxing", [] { return std::make_unique<BoxerBot>(); });
    registry.AddOperation<BoxingManager>("BoxingManager.StartGame", &BoxingManager::StartGame);
    registry.AddOperation<BoxingManager>("BoxingManager.StartTwoPlayers", &BoxingManager::StartTwoPlayers);
    registry.AddOperation<BoxingManager>("BoxingManager.Restart", &BoxingManager::Restart);
    registry.AddOperation<BoxingManager>("BoxingManager.PlayerScores", &BoxingManager::PlayerScores);
}

}  // namespace duels::boxing
