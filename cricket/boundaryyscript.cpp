/*
 * Marks a ball's crossing with an effect, slow motion and a "4" that is only shown, not added to a
 * score here.
 */
#include "cricket/boundaryyscript.h"

#include "cricket/ball_contact.h"
#include "engine/physics/collider3d.h"

namespace cricket {

void boundaryyscript::OnTriggerEnter3D(const engine::Collider3D& other) {
    if (!IsBall(other)) return;
    engine::GameObject& ball = other.gameObject();
    ShowHitEffect(scene(), ballhitEffect, ball);
    TM->DoSlowmotion();
    ShowTextAt(scene(), ball, "4");
    DestroyBallLater(scene(), ball);
}

}  // namespace cricket
