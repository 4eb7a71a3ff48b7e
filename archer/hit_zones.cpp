#include "archer/hit_zones.h"

#include "archer/health_system.h"
#include "engine/game_object.h"

namespace archer {

namespace {

bool IsArrow(const engine::Collision2D& collision) {
    const engine::GameObject* other = collision.gameObject.Get();
    return other && (other->CompareTag("playerArrow") || other->CompareTag("enemyArrow"));
}

}  // namespace

void HeadColl::OnCreate() { heath = gameObject().GetComponentInParent<HealthSystem>(); }

void HeadColl::OnCollisionBegin2D(const engine::Collision2D& collision) {
    if (IsArrow(collision)) heath->OnHeadDamage();
}

void BodyColl::OnCreate() { heath = gameObject().GetComponentInParent<HealthSystem>(); }

void BodyColl::OnCollisionBegin2D(const engine::Collision2D& collision) {
    if (IsArrow(collision)) heath->OnBodyDamage();
}

}  // namespace archer
