#pragma once

#include "duels/boxing/boxing_manager.h"
#include "duels/boxing/player.h"
#include "engine/core/scene.h"

// The pieces of the boxing ring, as a scene editor would lay them out. Lengths are world units;
// the ring's floor is at height 0 and its middle at x 0.
namespace duels::boxing::parts {

// A boxer's root is at the middle of its torso, this high above the soles of its feet.
inline constexpr float kBoxerStandingHeight = 2.05f;

struct BoxerTuning {
    const char* name;
    float x;
    float facing;  // +1 looks towards +x, -1 towards -x
    int playerIndex;
    bool isAI;
    float jumpForce;
    float moveForce;
    float forwardLean;  // degrees of tilt towards the other boxer before the torque turns
    float backLean;     // degrees away from it
    float punchImpact;  // the push when hit, away from the other boxer
    float reach;        // how far in front of the torso's middle the jab glove is held
    // The computer's edge, for a boxer it may hold: further in and further out than a player's
    // lean and reach; 0 for none.
    float computerForwardLean;
    float computerReach;
    engine::Color trunks;
    engine::Color gloves;
};

// The hall round the ring: the dark backdrop, the lights, the stands and the fans who bob in them.
void AddHall(engine::Scene& scene, float halfWidth);
// The ring: its floor (tagged "Ground"), apron, corner posts and ropes, and the walls behind the
// ropes that keep both boxers within reach of each other.
void AddRing(engine::Scene& scene, float halfWidth);
// A boxer with its body, head, gloves, shoe and head points, sounds and blood trigger; with the
// computer's edge, a second, longer jab ("longJabGlove") and the ComputerEdge that picks one.
Player& AddBoxer(engine::Scene& scene, const BoxerTuning& tuning, BoxingManager& manager,
                 engine::GameObject& bloodPrefab);
engine::GameObject& AddBloodTemplate(engine::Scene& scene);

}  // namespace duels::boxing::parts
