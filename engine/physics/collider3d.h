#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/quaternion.h"
#include "common/vector3.h"
#include "engine/core/component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Physics3D;
class Rigidbody3D;

// The base of the 3D colliders. A collider belongs to the nearest Rigidbody3D on its object or its
// ancestors. A solid collider on a body is part of the body's shape; a collider without a body is
// static at its object's place, and becomes kinematic once code moves its object, so that it meets
// even resting bodies where it goes. A trigger collider senses overlaps (trigger reports) without
// pushing anything; it rides along with its body, if it has one. A disabled collider takes part in no
// contact. Its geometry is given in its object's local space and scaled with it.
class Collider3D : public Component {
public:
    Collider3D();
    Collider3D(const Collider3D& other);
    ~Collider3D() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool isTrigger() const { return settings_.isTrigger; }
    void SetTrigger(bool trigger);
    Vector3 center() const { return settings_.center; }
    void SetCenter(Vector3 center);
    float friction() const { return settings_.friction; }
    void SetFriction(float friction);
    float bounciness() const { return settings_.bounciness; }
    void SetBounciness(float bounciness);

    const std::string& tag() const;
    Rigidbody3D* attachedRigidbody() const { return rigidbody_; }
    bool InSimulation() const { return attached_; }

protected:
    // The shape at the object's lossy scale, centred on the object's origin.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const = 0;
    // The volume of the unscaled shape, which weighs the colliders of a body against each other.
    virtual float Volume() const = 0;
    // Makes the shape again after a change of geometry.
    void Rebuild();

private:
    friend class Physics3D;
    friend class Rigidbody3D;

    struct Settings {
        bool isTrigger = false;
        Vector3 center;
        float friction = 0.6f;
        float bounciness = 0.0f;
    };
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };

    void Attach();
    void Detach();
    bool PartOfBody() const { return rigidbody_ && !settings_.isTrigger; }
    // A collider of its own in the world: a static or kinematic collider, or a trigger.
    void AddOwnObject();
    void RemoveOwnObject();
    void MakeShapeNow();
    // The shape's place in the world, and relative to the body's object.
    Pose WorldPose() const;
    Pose PoseOnBody() const;
    std::uint64_t FollowedVersion() const;
    void FollowObject();
    bool Follows() const;
    // In the world, and neither awake nor moved by code: Bullet does not look at its pairs.
    bool Resting() const;
    bool ListensTo(HookMask hooks) const;

    Settings settings_;
    Physics3D* physics_ = nullptr;
    Rigidbody3D* rigidbody_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // for a collider that is not part of a body's shape
    Vector3 builtScale_;
    std::uint64_t followedVersion_ = 0;
    std::size_t followerIndex_ = 0;
    bool attached_ = false;
    bool following_ = false;
    bool moving_ = false;                     // kinematic, having been moved by code
    const GameObject* bodyObject_ = nullptr;  // the body's object when it is not this collider's
};

}  // namespace engine
