#pragma once

#include <array>

#include "common/vector3.h"
#include "engine/core/ref.h"

namespace engine {

using common::Vector3;

class Collider3D;
class GameObject;
class Rigidbody3D;

// A point where two 3D colliders touch, in world space. The normal points from the other collider
// towards the own one.
struct ContactPoint3D {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;  // negative while the shapes overlap
};

// A 3D collision as one of the two colliders sees it. The references read empty once their target
// is destroyed, so a handler may keep a copy.
struct Collision3D {
    Ref<Collider3D> collider;       // the other collider
    Ref<Collider3D> otherCollider;  // the own collider that took part
    Ref<GameObject> gameObject;     // the other collider's object
    Ref<Rigidbody3D> rigidbody;     // the other collider's body; empty for a static collider
    // The impulse that the contact gave the own body in the last step: the sum of the impulses
    // applied at its points, along the normals. Its length is the strength of the hit.
    Vector3 impulse;
    std::array<ContactPoint3D, 4> contacts;
    int contactCount = 0;  // none when the contact ends
};

}  // namespace engine
