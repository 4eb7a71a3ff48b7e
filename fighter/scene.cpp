#include "fighter/scene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_registry.h"
#include "fighter/bot.h"
#include "fighter/scene_parts.h"
#include "fighter/screen_keys.h"
#include "fighter/sound_setting.h"

namespace fighter {

namespace {

// A hand passes every angle twice a second at 60 frames per second. An enemy crosses the hands'
// ring in about a quarter of a second, so one left to chance meets a hand about half the time: the
// taps must bring a hand round to meet it.
constexpr parts::FighterTuning kFighter{
    .rotSpeed = 3.0f,
    .bodyRadius = 0.6f,
    .handDistance = 1.35f,
    .handRadius = 0.4f,
};

// The enemies are released just beyond the view's corners, so that they fly in from off the screen
// at any aspect (10.6 units out on a square view, 17.6 on a 20:9 one): at first they come about
// every second and cross the view in two; over a minute of play they come more than twice as
// often and two thirds faster.
constexpr float kViewRadius = 7.5f;
constexpr parts::SpawnTuning kSpawn{
    .range = 1.0f,
    .ringMargin = 0.9f,
    .firstSpawnRate = 1.2f,
    .lastSpawnRate = 0.45f,
    .firstVelocity = 27.0f,
    .lastVelocity = 45.0f,
    .rampSeconds = 60.0f,
};
constexpr parts::EnemyTuning kEnemy{.radius = 0.3f, .velocity = kSpawn.firstVelocity};

constexpr float kSecondsPerColourChange = 4.0f;

}  // namespace

void BuildScene(engine::Scene& scene) {
    engine::Camera& camera = parts::AddCamera(scene, kViewRadius);
    parts::AddColorCycle(scene, camera, kSecondsPerColourChange);
    engine::SpriteRenderer& flash = parts::AddFlash(scene);
    engine::ParticleSystem& explosion = parts::AddExplosion(scene);

    engine::GameObject& managerObject = scene.CreateObject("manager");
    auto& manager = managerObject.AddComponent<Manager>();
    managerObject.AddComponent<ScreenKeys>().manager = manager;
    manager.myCam = camera;
    manager.effects = flash;
    manager.explosion = explosion;

    Fighter& fighter = parts::AddFighter(scene, kFighter);
    fighter.manager = manager;
    manager.character = fighter.gameObject().parent();
    engine::GameObject& enemyTemplate = parts::AddEnemyTemplate(scene, kEnemy, fighter);
    manager.spawner = parts::AddSpawner(scene, camera, enemyTemplate, kSpawn);
    parts::AddInterface(scene, manager);
}

void Register(engine::SceneRegistry& registry) {
    registry.Add("fighter", BuildScene, {"fighter"});
    registry.AddOperation("Manager.StartGame", &Manager::StartGame);
    registry.AddOperation("Manager.CallGameOver", &Manager::CallGameOver);
    registry.AddOperation("Manager.Restart", &Manager::Restart);
    registry.AddOperation("Manager.Exit", &Manager::Exit);
    registry.AddOperation("Manager.ShowSettings", &Manager::ShowSettings);
    registry.AddOperation("Manager.HideSettings", &Manager::HideSettings);
    registry.AddOperation("SoundSetting.Toggle", &SoundSetting::Toggle);
    registry.AddBot("fighter", [] { return std::make_unique<FighterBot>(); });
}

}  // namespace fighter
