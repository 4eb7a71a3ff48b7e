#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/quaternion.h"
#include "common/vector3.h"
#include "engine/core/component.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider3D;
class Physics3D;

enum class ForceMode {
    Force,           // continuous: acts during the next physics step only (scaled by the mass)
    Acceleration,    // continuous, not scaled by the mass
    Impulse,         // changes the velocity at once (scaled by the mass)
    VelocityChange,  // changes the velocity at once
};

// Axes a body may not move along or turn about.
enum RigidbodyConstraints : std::uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// A 3D rigid body on its object. The solid colliders of the object and of its descendants (down to
// the next Rigidbody3D) make its shape; its trigger colliders ride along and sense overlaps. After
// each physics step the object's transform follows the body; an object that code moves is
// teleported to its new place before the next step. A kinematic body is moved only by code (its
// transform or MovePosition) and pushes dynamic bodies without being pushed. In velocities, forces and
// torques, a component that is not a finite number counts as 0; a move to such a place is ignored.
class Rigidbody3D : public Component {
public:
    static constexpr float kDefaultMaxAngularVelocity = 7.0f;

    Rigidbody3D();
    Rigidbody3D(const Rigidbody3D& other);
    ~Rigidbody3D() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second, about the world axes; held to maxAngularVelocity.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);
    float maxAngularVelocity() const { return settings_.maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    float mass() const { return settings_.mass; }
    void SetMass(float mass);
    // Linear and angular damping: each step the velocity is divided by 1 + drag × period.
    float drag() const { return settings_.drag; }
    void SetDrag(float drag);
    float angularDrag() const { return settings_.angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return settings_.useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return settings_.isKinematic; }
    void SetKinematic(bool kinematic);
    std::uint32_t constraints() const { return settings_.constraints; }
    void SetConstraints(std::uint32_t constraints);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body to the position during the next step: a kinematic body sweeps there, pushing
    // what it meets; a dynamic one is placed there, keeping its velocity.
    void MovePosition(Vector3 position);

    // The centre of mass in the object's local frame (unscaled): the colliders' centre unless set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();

    // The object's place as the body has it: where the last step left it.
    Vector3 position() const;
    Quaternion rotation() const;

    bool InSimulation() const { return inSimulation_; }

private:
    friend class Collider3D;
    friend class Physics3D;

    struct Settings {
        Vector3 velocity;
        Vector3 angularVelocity;
        float maxAngularVelocity = kDefaultMaxAngularVelocity;
        float mass = 1.0f;
        float drag = 0.0f;
        float angularDrag = 0.05f;
        bool useGravity = true;
        bool isKinematic = false;
        std::uint32_t constraints = kConstraintsNone;
        std::optional<Vector3> centerOfMass;
    };

    btRigidBody& EnsureBody();
    void DestroyBody();
    void LeaveSimulation();
    void RemoveFromWorld();
    // Makes the body's shape, mass and centre of mass from its solid colliders and puts it in the world.
    void Rebuild();
    void MarkDirty();
    // Lets go of the colliders' shapes (one of them changes): out of the world until rebuilt.
    void DropShape();
    void ApplyFlags();
    void ApplyDamping(float period);
    void AttachCollidersBelow(GameObject& object);
    void DetachColliders();
    void Teleport();
    void PlaceAtObject();
    void WriteTransform(bool turned);
    void ApplyQueuedWork();
    void ClampAngularVelocity();
    bool HasQueuedWork() const;
    void QueueWork();
    int Depth() const;

    Settings settings_;
    Physics3D* physics_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider3D*> solids_;    // solid colliders that make the shape
    std::vector<Collider3D*> triggers_;  // trigger colliders that ride along
    Vector3 centerOfMass_;               // in the body's frame, world units
    Vector3 queuedForce_;
    Vector3 queuedTorque_;
    std::optional<Vector3> queuedMove_;
    Vector3 bodyScale_ = Vector3::One();
    std::uint64_t syncedVersion_ = 0;
    std::size_t index_ = 0;
    int depth_ = 0;
    bool inSimulation_ = false;
    bool inWorld_ = false;
    bool dirty_ = false;
    bool queued_ = false;
    bool swept_ = false;  // a kinematic body moved by MovePosition in this step
};

}  // namespace engine
