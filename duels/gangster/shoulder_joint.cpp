/*
 * Snaps the arm's x and y to the shoulder but keeps its own z; the step also copies the body's
 * velocity.
 */
#include "duels/gangster/shoulder_joint.h"

#include "engine/core/game_object.h"

namespace duels::gangster {

void ShoulderJoint::OnStep() {
    PutOnShoulder();
    armBody->SetVelocity(body->velocity());
}

void ShoulderJoint::OnLateFrame() { PutOnShoulder(); }

void ShoulderJoint::PutOnShoulder() {
    engine::Vector3 pivot = shoulder->position();
    pivot.z = gameObject().position().z;
    gameObject().SetPosition(pivot);
}

}  // namespace duels::gangster
