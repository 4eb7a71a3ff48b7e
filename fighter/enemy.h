#pragma once

#include "common/vector3.h"
#include "engine/components/renderers.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/rigidbody2d.h"

namespace fighter {

class Fighter;

// An enemy released around the arena: every frame it flies straight at the fighter, and whatever it
// touches, it dies: it stops, loses its trails and its collider, turns black and fades out in 0.75 s.
// One enemy in five keeps a second, faint trail in the background colour of its birth.
class Enemy : public engine::Component {
public:
    float velocity = 0.0f;         // speed factor of the flight; 0 once dying
    engine::Ref<Fighter> fighter;  // the target, shared by every clone
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::TrailRenderer> otherTrail;

    void OnStart() override;
    void OnFrame() override;
    void OnCollisionBegin2D(const engine::Collision2D& collision) override;

private:
    void KeepOtherTrailOrNot();
    void AttackPlayer();
    engine::Routine Die();

    engine::Ref<engine::Rigidbody2D> rg2d;
    common::Vector3 target;
    engine::Ref<engine::SpriteRenderer> mySprite;
    engine::Ref<engine::CircleCollider2D> coll;
    common::Vector3 direction;
};

}  // namespace fighter
