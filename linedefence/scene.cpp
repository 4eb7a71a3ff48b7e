#include "linedefence/scene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_registry.h"
#include "linedefence/arrival_pace.h"
#include "linedefence/bot.h"
#include "linedefence/crowd_limit.h"
#include "linedefence/scene_parts.h"
#include "linedefence/start_screen.h"

namespace linedefence {

namespace {

using engine::Color;
using engine::Vector2;

// A game starts with one enemy and adds one every few seconds: six alive end it, so the player has
// to stop an enemy for every one that arrives. Each stop wins back more time than the interval, so
// a player who keeps up is never beaten by the clock; the interval shortens minute by minute, so
// the crowd wins in the end, and the score is how long the player kept up.
constexpr int kInitialEnemies = 1;
constexpr float kSecondsBetweenEnemies = 2.5f;
constexpr float kShortestSecondsBetweenEnemies = 0.4f;
constexpr float kShorterEveryMinute = 0.6f;
constexpr float kMaxTime = 60.0f;
constexpr float kTimeReward = 3.0f;

// Enemies wandering behind the end screen, at most.
constexpr int kMostEnemiesBehindTheEnd = 12;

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

// The game's own components stay disabled until the start screen's first tap.
Creator& AddCreator(engine::Scene& scene, const parts::Hud& hud) {
    auto& creator = scene.CreateObject("Creator").AddComponent<Creator>();
    creator.SetEnabled(false);
    creator.linePrefab = parts::AddLineTemplate(scene);
    creator.maxPoints = kLines.maxPoints;
    creator.maxObjects = kLines.maxObjects;
    creator.timeToDestroy = kLines.timeToDestroy;
    creator.showPoints = hud.showPoints;
    creator.lineRewardText = hud.lineRewardText;
    creator.padCursor = parts::AddPadCursor(scene);
    return creator;
}

TimeLimited& AddTimer(engine::Scene& scene, const parts::Hud& hud) {
    auto& timer = scene.CreateObject("TimeLimited").AddComponent<TimeLimited>();
    timer.SetEnabled(false);
    timer.maxTime = kMaxTime;
    timer.timeReward = kTimeReward;
    timer.showTime = hud.showTime;
    timer.rewardText = hud.rewardText;
    return timer;
}

MGameManager& AddManager(engine::Scene& scene, const parts::Hud& hud) {
    auto& manager = scene.CreateObject("MGameManager").AddComponent<MGameManager>();
    manager.SetEnabled(false);
    manager.numberOfInitialEnemys = kInitialEnemies;
    manager.timeToInstantiateEachEnemy = kSecondsBetweenEnemies;
    manager.Prefabs = parts::AddEnemyTemplates(scene, kKinds, kEnemies);
    manager.gameplayCanvas = hud.canvas;
    manager.showScore = hud.showScore;
    parts::AddGameOverCanvas(scene, manager);
    auto& pace = manager.gameObject().AddComponent<ArrivalPace>();
    pace.manager = manager;
    pace.firstInterval = kSecondsBetweenEnemies;
    pace.shortestInterval = kShortestSecondsBetweenEnemies;
    pace.shorterPerMinute = kShorterEveryMinute;
    auto& limit = manager.gameObject().AddComponent<CrowdLimit>();
    limit.manager = manager;
    limit.mostEnemies = kMostEnemiesBehindTheEnd;
    return manager;
}

void AddStartScreen(engine::Scene& scene, Creator& creator, TimeLimited& timer, MGameManager& manager) {
    const parts::StartCanvas canvas = parts::AddStartCanvas(scene);
    auto& start = scene.CreateObject("StartScreen").AddComponent<StartScreen>();
    start.manager = manager;
    start.timer = timer;
    start.creator = creator;
    start.startCanvas = canvas.canvas;
    start.howToPlay = canvas.howToPlay;
    start.startHint = canvas.startHint;
}

}  // namespace

void BuildScene(engine::Scene& scene) {
    parts::AddCamera(scene);
    parts::AddField(scene);
    const parts::Hud hud = parts::AddGameplayCanvas(scene);
    Creator& creator = AddCreator(scene, hud);
    TimeLimited& timer = AddTimer(scene, hud);
    MGameManager& manager = AddManager(scene, hud);
    AddStartScreen(scene, creator, timer, manager);
}

void Register(engine::SceneRegistry& registry) {
    registry.Add("linedefence", BuildScene, {"launcher", "linedefence"});
    registry.AddOperation("MGameManager.RestartGame", &MGameManager::RestartGame);
    registry.AddBot("linedefence", [] { return std::make_unique<LineBot>(); });
}

}  // namespace linedefence
