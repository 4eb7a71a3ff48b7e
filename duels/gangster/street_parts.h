#pragma once

#include <vector>

#include "duels/gangster/g_manager.h"
#include "duels/gangster/g_player.h"
#include "duels/gangster/gun.h"
#include "engine/core/scene.h"

// The pieces of the street, as a scene editor would lay them out. Lengths are world units; the
// street's top is at height 0 and its middle at x 0.
namespace duels::gangster::parts {

// A gunman's root is at the middle of its torso, this high above the soles of its feet.
inline constexpr float kGunmanStandingHeight = 1.85f;

struct GunmanTuning {
    const char* name;
    float x;
    float facing;  // +1 looks towards +x, -1 towards -x
    int playerIndex;
    bool isAI;
    float jumpForce;
    float moveForce;
    float armForce;      // its sign: the way the arm swings round
    float forwardLean;   // degrees of tilt towards the other gunman before the torque turns
    float backLean;      // degrees away from it
    float bulletImpact;  // the push from a bullet, away from the other gunman
    float shootForce;
    int bullets;  // the pool
};

// Each gunman and its bullets keep to collision layers of their own, so that a gun never hits
// the gunman who holds it.
inline constexpr int kFirstGunmanLayer = 8;
int GunmanLayer(int playerIndex);
int BulletLayer(int playerIndex);

struct Gunman {
    GPlayer* player = nullptr;
    Gun* gun = nullptr;
};

// Sky, the buildings (their colours drawn by ScenarioColor) and the road behind the street with
// its two cars.
void AddCity(engine::Scene& scene, float streetHalfWidth);
// The street (tagged "Ground") with its open ends, and the death area below them.
void AddStreet(engine::Scene& scene, float halfWidth);
// The splash shown where a gunman fell, after the point's reload.
engine::GameObject& AddSplashTemplate(engine::Scene& scene);
// A gunman with its arm on a shoulder joint, its gun and bullet pool, blood and colours.
Gunman AddGunman(engine::Scene& scene, const GunmanTuning& tuning, GManager& manager);

}  // namespace duels::gangster::parts
