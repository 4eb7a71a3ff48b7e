#pragma once

#include <vector>

#include "common/color.h"
#include "engine/components/camera.h"
#include "engine/core/scene.h"
#include "fighter/enemy.h"
#include "fighter/fighter.h"
#include "fighter/manager.h"
#include "fighter/spawner.h"

// The pieces of the fighter's scene, as a scene editor would lay them out. Lengths are world units;
// the arena's centre is the world origin.
namespace fighter::parts {

struct FighterTuning {
    float rotSpeed;      // degrees per frame
    float bodyRadius;    // the body collider
    float handDistance;  // from the centre to each hand's centre
    float handRadius;
};

struct EnemyTuning {
    float radius;
    float velocity;
};

struct SpawnTuning {
    float range;       // half-width of the square the release direction is drawn from
    float ringMargin;  // how far beyond the view's corners enemies are released
    float firstSpawnRate;
    float lastSpawnRate;
    float firstVelocity;
    float lastVelocity;
    float rampSeconds;
};

// The background palette that the colour cycle moves through, darkest enough for white texts.
const std::vector<common::Color>& Palette();

engine::Camera& AddCamera(engine::Scene& scene, float viewRadius);
void AddColorCycle(engine::Scene& scene, engine::Camera& camera, float secondsPerChange);
engine::SpriteRenderer& AddFlash(engine::Scene& scene);
engine::ParticleSystem& AddExplosion(engine::Scene& scene);
// The fighter under a root "character", with its shadow beside it so that the two turn apart.
Fighter& AddFighter(engine::Scene& scene, const FighterTuning& tuning);
engine::GameObject& AddEnemyTemplate(engine::Scene& scene, const EnemyTuning& tuning, Fighter& target);
// The spawner, hidden until play, with its release ring kept just outside the camera's view.
engine::GameObject& AddSpawner(engine::Scene& scene, engine::Camera& camera,
                               engine::GameObject& enemyTemplate, const SpawnTuning& tuning);

// The screens: the score during play, the start screen, the end screen and the settings.
void AddInterface(engine::Scene& scene, Manager& manager);

}  // namespace fighter::parts
