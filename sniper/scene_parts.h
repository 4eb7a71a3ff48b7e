#pragma once

#include <string>

#include "engine/components/renderers.h"
#include "engine/components/sprite_build.h"
#include "engine/core/scene.h"
#include "sniper/b_manager.h"
#include "sniper/bullet_control.h"
#include "sniper/pooling.h"

// The pieces the sniper scene is built from, as a scene editor would lay them out. Lengths are world
// units: the ground's top is at height 0 and the storm that closes the sky begins at kCeiling.
namespace sniper::parts {

inline constexpr float kGroundTop = 0.0f;
inline constexpr float kCeiling = 12.0f;

struct BulletTuning {
    engine::Vector2 start;
    float velocity;
    float force;
    float startBulletHealth;
    float mass;
    float gravityScale;
};

struct CourseTuning {
    int blocks;
    float blockSize;
    int rampBlocks;
};

struct CameraTuning {
    float height;
    float minWidth;
    float minHeight;
    float aheadShare;
    float maxAhead;
};

namespace order {
inline constexpr int kHaze = -20;
inline constexpr int kCloud = -19;
inline constexpr int kMountain = -18;
inline constexpr int kRuins = -16;
inline constexpr int kOpening = 0;
inline constexpr int kStructure = 2;
inline constexpr int kBalloon = 3;
inline constexpr int kFigureBack = 4;
inline constexpr int kFigure = 5;
inline constexpr int kFigureFront = 6;
inline constexpr int kVehicle = 7;
inline constexpr int kCover = 8;
inline constexpr int kBullet = 9;
inline constexpr int kEdge = 10;
inline constexpr int kEdgeFront = 11;
inline constexpr int kPoints = 12;  // under the points' text, which is drawn over every sprite
}  // namespace order

using engine::AddObject;
using engine::AddSprite;

// The ground and the storm over a stretch of the course: both wear the bullet's health as a tank
// does, so a bullet left to fall or climb is soon spent.
void AddEdges(engine::Scene& scene, engine::GameObject& parent, float width);

// The world.
void AddBackground(engine::Scene& scene, engine::GameObject& camera, float cruisePerStep);
void AddStartArea(engine::Scene& scene, engine::Vector2 muzzle);
BulletControl& AddBullet(engine::Scene& scene, const BulletTuning& tuning);
Pooling& AddCourse(engine::Scene& scene, engine::GameObject& bullet, const CourseTuning& tuning,
                   float startHeight);
engine::GameObject& AddCamera(engine::Scene& scene, engine::GameObject& bullet, const CameraTuning& tuning);

// The in-play interface, the game-over screen and the manager.
BManager& AddInterface(engine::Scene& scene, BulletControl& bullet);

}  // namespace sniper::parts
