/*
 * Sorts what enters the trigger by whether a HealthSystem is found from its collider: if so that
 * is told of the fall, otherwise the thing is destroyed.
 */
#include "archer/fall_out_zone.h"

#include "archer/health_system.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace archer {

void FallOutZone::OnTriggerEnter2D(const engine::Collider2D& other) {
    if (HealthSystem* archer = other.gameObject().GetComponentInParent<HealthSystem>()) {
        archer->OnFallOut();
        return;
    }
    // A collider may sit on a child, so the body's object is preferred.
    const engine::Rigidbody2D* body = other.attachedRigidbody();
    scene().Destroy(body ? body->gameObject() : other.gameObject());
}

}  // namespace archer
