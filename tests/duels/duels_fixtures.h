#pragma once

#include <string>
#include <vector>

#include "duels/boxing/boxing_manager.h"
#include "duels/boxing/player.h"
#include "duels/gangster/g_manager.h"
#include "duels/gangster/g_player.h"
#include "duels/gangster/gun.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/engine_fixture.h"

// Small scenes for the duels' tests.
namespace duels_test {

using engine::GameObject;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;

// At this frame time every frame runs exactly one physics step.
inline constexpr float kStep = 0.02f;

// A match manager with its three screens, named as the scenes name them: "playCanvas",
// "gameCanvas" (with "scoreText1" and "scoreText2"), "endCanvas" (with "winnerText" and "finalScoreText").
template <class Manager>
Manager& AddManager(Scene& scene, int maxScore);

// A static floor with the tag, its top at height 0.
GameObject& AddFloor(Scene& scene, const std::string& tag = "Ground");

// A boxer: a 1 x 2 body tagged "Body" on a rigid body of mass 2, with a glove tagged "Glove" in
// front (towards `facing`), its shoe point one unit below and its head point one unit above its
// middle, and both sounds. It does not rock unless given a moveForce.
struct BoxerSetup {
    const char* name = "boxer";
    Vector2 at;
    float facing = 1.0f;
    int playerIndex = 1;
    bool isAI = false;
    float gravityScale = 0.0f;
};
duels::boxing::Player& AddBoxer(Scene& scene, duels::boxing::BoxingManager& manager, const BoxerSetup& setup);

// A gunman: a 1 x 2 body on a rigid body of mass 2 with its shoe and head points, its arm (a body of
// its own on a shoulder joint, its hand 1 unit along it), the gun with a pool of `bullets` bullets
// tagged "Bullet" and its muzzle 1.5 units along the arm, and its blood.
struct GunmanSetup {
    const char* name = "gunman";
    Vector2 at;
    int playerIndex = 1;
    bool isAI = false;
    float gravityScale = 0.0f;
    int bullets = 3;
};
struct Gunman {
    duels::gangster::GPlayer* player = nullptr;
    duels::gangster::Gun* gun = nullptr;
};
Gunman AddGunman(Scene& scene, duels::gangster::GManager& manager, const GunmanSetup& setup);

// A probe with a 2D collider of radius 0.2 and the tag, moving at `velocity` free of gravity.
engine::Rigidbody2D& AddProbe(Scene& scene, const std::string& tag, Vector2 at, Vector2 velocity,
                              bool trigger = false);

template <class T>
T* Find(Scene& scene, const std::string& path) {
    GameObject* object = scene.FindIncludingInactive(path);
    return object ? object->GetComponent<T>() : nullptr;
}

// Whether the named object is shown.
bool Shown(Scene& scene, const std::string& path);
std::string TextOf(Scene& scene, const std::string& path);

}  // namespace duels_test
