#include "duels/gangster/shoulder_joint.h"

#include "engine/game_object.h"

namespace duels::gangster {

void ShoulderJoint::OnStep() {
    engine::Vector3 pivot = shoulder->position();
    pivot.z = gameObject().position().z;
    gameObject().SetPosition(pivot);
    armBody->SetVelocity(body->velocity());
}

}  // namespace duels::gangster
