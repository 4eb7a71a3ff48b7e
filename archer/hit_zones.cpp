#include "archer/hit_zones.h"

#include "archer/health_system.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace archer {

namespace {

constexpr const char* kStuckArrowTag = "stuckArrow";

// The arrow that touched, or nullptr for anything else.
engine::GameObject* StrikingArrow(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    if (other && (other->CompareTag("playerArrow") || other->CompareTag("enemyArrow"))) return other;
    return nullptr;
}

// One arrow, one hit: the flying arrow gives way to its picture, left where it struck and carried
// by the zone, with no body or collider to touch anything again. Its tag goes at once, so that
// another zone it touches in the same step does not count it.
void StickInto(engine::GameObject& zone, engine::GameObject& arrow) {
    engine::Scene& scene = zone.scene();
    arrow.SetTag(kStuckArrowTag);
    engine::GameObject& stuck = scene.CreateObject(kStuckArrowTag, &zone);
    stuck.SetTag(kStuckArrowTag);
    stuck.SetPosition(arrow.position());
    stuck.SetRotation(arrow.rotation());
    for (engine::GameObject* part : arrow.children()) {
        scene.Instantiate(*part, part->position(), part->rotation(), &stuck);
    }
    scene.Destroy(arrow);
    scene.Destroy(stuck, kStuckArrowSeconds);
}

}  // namespace

void HeadColl::OnCreate() { heath = gameObject().GetComponentInParent<HealthSystem>(); }

void HeadColl::OnCollisionBegin2D(const engine::Collision2D& collision) {
    engine::GameObject* arrow = StrikingArrow(collision);
    if (!arrow) return;
    heath->OnHeadDamage();
    StickInto(gameObject(), *arrow);
}

void BodyColl::OnCreate() { heath = gameObject().GetComponentInParent<HealthSystem>(); }

void BodyColl::OnCollisionBegin2D(const engine::Collision2D& collision) {
    engine::GameObject* arrow = StrikingArrow(collision);
    if (!arrow) return;
    heath->OnBodyDamage();
    StickInto(gameObject(), *arrow);
}

}  // namespace archer
