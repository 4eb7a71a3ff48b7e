#include "linedefence/scene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_registry.h"
#include "linedefence/bot.h"
#include "linedefence/scene_parts.h"

namespace linedefence {

namespace {

using engine::Color;
using engine::Vector2;

// A game starts with one enemy and adds one every few seconds: six alive end it, so the player has
// to stop an enemy for every one that arrives. Each stop wins back some time, but less than the
// interval: the clock wins in the end.
constexpr int kInitialEnemies = 1;
constexpr float kSecondsBetweenEnemies = 2.5f;
constexpr float kMaxTime = 60.0f;
constexpr float kTimeReward = 1.5f;

// The budget is frames of drawing: ten seconds at first, three more for every stop.
constexpr parts::LineTuning kLines{.maxPoints = 600, .maxObjects = 5, .timeToDestroy = 4.0f};

// Enemies keep their speed between the walls; the push of every step is a slight tremble, too weak
// to start a stopped enemy moving again before it is removed (it shows its second colour for the
// last half second).
constexpr parts::EnemyTuning kEnemies{.mass = 20.0f, .enemyVelocity = 1, .timeToDestroy = 2.0f};

Vector2 Heading(float degrees, float speed) {
    const float radians = degrees * 0.017453292f;
    return {std::cos(radians) * speed, std::sin(radians) * speed};
}

// Fast enough, and far enough from the axes, to bounce off the walls at any angle they meet them.
const std::vector<parts::EnemyKind> kKinds = {
    {"redEnemy", Color{0.95f, 0.33f, 0.36f, 1}, Color{1.0f, 0.78f, 0.80f, 1}, 0.34f, Heading(35.0f, 2.3f)},
    {"greenEnemy", Color{0.30f, 0.85f, 0.45f, 1}, Color{0.78f, 1.0f, 0.84f, 1}, 0.30f, Heading(125.0f, 2.8f)},
    {"blueEnemy", Color{0.32f, 0.55f, 1.0f, 1}, Color{0.78f, 0.86f, 1.0f, 1}, 0.40f, Heading(230.0f, 1.9f)},
    {"orangeEnemy", Color{1.0f, 0.62f, 0.20f, 1}, Color{1.0f, 0.88f, 0.70f, 1}, 0.32f, Heading(310.0f, 2.5f)},
};

Creator& AddCreator(engine::Scene& scene, const parts::Hud& hud) {
    auto& creator = scene.CreateObject("Creator").AddComponent<Creator>();
    creator.linePrefab = parts::AddLineTemplate(scene);
    creator.maxPoints = kLines.maxPoints;
    creator.maxObjects = kLines.maxObjects;
    creator.timeToDestroy = kLines.timeToDestroy;
    creator.showPoints = hud.showPoints;
    creator.lineRewardText = hud.lineRewardText;
    return creator;
}

void AddTimer(engine::Scene& scene, const parts::Hud& hud) {
    auto& timer = scene.CreateObject("TimeLimited").AddComponent<TimeLimited>();
    timer.maxTime = kMaxTime;
    timer.timeReward = kTimeReward;
    timer.showTime = hud.showTime;
    timer.rewardText = hud.rewardText;
}

void AddManager(engine::Scene& scene, const parts::Hud& hud) {
    auto& manager = scene.CreateObject("MGameManager").AddComponent<MGameManager>();
    manager.numberOfInitialEnemys = kInitialEnemies;
    manager.timeToInstantiateEachEnemy = kSecondsBetweenEnemies;
    manager.Prefabs = parts::AddEnemyTemplates(scene, kKinds, kEnemies);
    manager.gameplayCanvas = hud.canvas;
    manager.showScore = hud.showScore;
    parts::AddGameOverCanvas(scene, manager);
}

}  // namespace

void BuildScene(engine::Scene& scene) {
    parts::AddCamera(scene);
    parts::AddField(scene);
    const parts::Hud hud = parts::AddGameplayCanvas(scene);
    AddCreator(scene, hud);
    AddTimer(scene, hud);
    AddManager(scene, hud);
}

void Register(engine::SceneRegistry& registry) {
    registry.Add("linedefence", BuildScene, {"launcher", "linedefence"});
    registry.AddOperation("MGameManager.RestartGame", &MGameManager::RestartGame);
    registry.AddBot("linedefence", [] { return std::make_unique<LineBot>(); });
}

}  // namespace linedefence
