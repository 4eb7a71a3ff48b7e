#pragma once

#include "archer/archer_control.h"
#include "archer/bow_player.h"
#include "archer/enemy_bow.h"
#include "archer/health_system.h"
#include "archer/ui_controller.h"
#include "engine/components/renderers.h"
#include "engine/components/sprite_build.h"
#include "engine/core/scene.h"

// The pieces the two archer levels are built from, as a scene editor would lay them out. Lengths
// are world units; the ground's top is at height 0. The scenery is built in scene_scenery.cpp, the
// duelists in scene_duelists.cpp, the interface and the view in scene_interface.cpp; what they share
// (palette, draw order) is in scene_style.h.
namespace archer::parts {

// An archer's root is at the middle of its torso, this high above its feet.
inline constexpr float kArcherHalfHeight = 1.6f;

struct PlayerTuning {
    float runVelocity;
    float jumpHeight;
    float fallMultiplier;
    float gravity;
    int startHealth;
    int headDamage;
    int bodyDamage;
};

struct BowTuning {
    int numberOfArrows;
    float maxForce;
    float maxVelocity;
};

struct EnemyTuning {
    int startHealth;
    int headDamage;
    int bodyDamage;
    float maxDistance2Shoot;
    float time2Anothershoot;
};

struct CameraTuning {
    float xoff;
    float yoff;
    float yoffHigh;
    float cameraSpeed;
    float maxDistanceFromGround;
    float minDistanceFromGround;
    float orthographicSize;  // the view's least half height
    float minHalfWidth;      // and its least half width, which a portrait screen gets by a taller view
    float leadShare;         // the camera's lead ahead of the archer, as a share of the view's half width
    float liftShare;         // the camera's rise, as a share of the half height a taller view gains
};

using engine::AddObject;
using engine::AddSprite;

// Scenery.
void AddSky(engine::Scene& scene, float left, float right);
engine::GameObject& AddGround(engine::Scene& scene, float left, float right);
void AddWall(engine::Scene& scene, std::string name, float x, float height);
// The level's two boundary walls under a ceiling, and a fall-out zone below everything.
void AddBounds(engine::Scene& scene, float leftWallX, float rightWallX, float height);
void AddPlateau(engine::Scene& scene, float left, float right, float top);
void AddWatchtower(engine::Scene& scene, float x, float deckTop);
void AddLedge(engine::Scene& scene, float left, float right, float top);
void AddTree(engine::Scene& scene, float x, float groundTop);
void AddRisingPlatform(engine::Scene& scene, float x, float top, float speed);
void AddLevelExit(engine::Scene& scene, float x, float groundTop, int nextLevelIndex);

// The duelists.
engine::GameObject& AddPlayer(engine::Scene& scene, engine::Vector2 position, const PlayerTuning& tuning);
BowPlayer& AddPlayerBow(engine::Scene& scene, engine::GameObject& player, const BowTuning& tuning);
engine::GameObject& AddEnemy(engine::Scene& scene, engine::Vector2 position, const EnemyTuning& tuning,
                             engine::GameObject& target);

// The interface and the view.
UIController& AddInterface(engine::Scene& scene, ArcherControl& archer, std::string levelTitle);
void AddCamera(engine::Scene& scene, engine::GameObject& player, engine::GameObject& ground,
               const CameraTuning& tuning);

}  // namespace archer::parts
