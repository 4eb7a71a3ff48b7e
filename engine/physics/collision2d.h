#pragma once

#include <array>

#include "common/vector2.h"
#include "engine/core/ref.h"

namespace engine {

using common::Vector2;

class Collider2D;
class GameObject;
class Rigidbody2D;

// A point where two 2D colliders touch, in world space. The normal points from the other collider
// towards the own one: the direction in which the own collider is pushed out.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.0f;  // negative while the shapes overlap
};

// A 2D collision as one of the two colliders sees it. The references read empty once their target
// is destroyed, so a handler may keep a copy.
struct Collision2D {
    Ref<Collider2D> collider;       // the other collider
    Ref<Collider2D> otherCollider;  // the own collider that took part
    Ref<GameObject> gameObject;     // the other collider's object
    Ref<Rigidbody2D> rigidbody;     // the other collider's body; empty for a static collider
    std::array<ContactPoint2D, 2> contacts;
    int contactCount = 0;      // none when the contact ends
    Vector2 relativeVelocity;  // the other's velocity relative to the own body
};

}  // namespace engine
