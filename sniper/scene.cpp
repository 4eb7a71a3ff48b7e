#include "sniper/scene.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "sniper/bot.h"
#include "sniper/scene_parts.h"

namespace sniper {

namespace {

constexpr float kStepPeriod = 0.02f;  // the physics step the tuning is made for

// A light bullet reaches its cruising speed within a quarter of a second; held, it climbs about as
// briskly as it falls when let go.
constexpr parts::BulletTuning kBullet{
    .start = {-6.0f, 5.0f},
    .velocity = 10.0f,
    .force = 3.5f,
    .startBulletHealth = 300.0f,
    .mass = 0.25f,
    .gravityScale = 0.8f,
};

// Six blocks of 16 units: the view never shows more than 22 units ahead of the bullet, and a block
// moved to the front lands at least 24 units ahead, out of sight.
constexpr parts::CourseTuning kCourse{.blocks = 6, .blockSize = 20.0f, .rampBlocks = 32};

constexpr parts::CameraTuning kCamera{
    .height = 6.0f,
    .minWidth = 17.0f,
    .minHeight = 15.0f,
    .aheadShare = 0.75f,
    .maxAhead = 22.0f,
};

}  // namespace

void BuildScene(engine::Scene& scene) {
    BulletControl& bullet = parts::AddBullet(scene, kBullet);
    engine::GameObject& camera = parts::AddCamera(scene, bullet.gameObject(), kCamera);
    parts::AddBackground(scene, camera, kBullet.velocity * kStepPeriod);
    parts::AddStartArea(scene, kBullet.start);
    parts::AddCourse(scene, bullet.gameObject(), kCourse, kBullet.start.y);
    parts::AddInterface(scene, bullet);
}

void Register(engine::SceneRegistry& registry) {
    registry.Add("sniper", BuildScene, {"sniper"});
    registry.AddBot("sniper", [] { return std::make_unique<SniperBot>(); });
    registry.AddOperation("BManager.Restart", &BManager::Restart);
}

}  // namespace sniper
