/*
 * Shows the hit effect for a ball that meets the pitch and leaves that ball in play.
 */
#include "cricket/pitch_script.h"

#include "cricket/ball_contact.h"
#include "engine/physics/collider3d.h"

namespace cricket {

void pitchScript::OnTriggerEnter3D(const engine::Collider3D& other) {
    if (!IsBall(other)) return;
    ShowHitEffect(scene(), ballhitEffect, other.gameObject());
}

}  // namespace cricket
