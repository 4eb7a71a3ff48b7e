#pragma once

#include <cstdint>
#include <vector>

#include "common/quaternion.h"
#include "common/vector2.h"
#include "engine/core/component.h"

class b2Body;

namespace engine {

class Collider2D;
class Physics2D;

enum class BodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
    Force,    // continuous: acts during the next physics step only
    Impulse,  // changes the velocity at once
};

// A 2D rigid body on its object. The colliders of the object and of its descendants (down to the
// next Rigidbody2D) make its shape. After each physics step the object's transform follows the body
// (x, y and the rotation about z); an object that code moves is teleported to its new place before
// the next step. Settings made before the body exists (in a scene builder, on a template) are kept
// and given to the body when it is made. In velocities, forces and torques, a component that is not a
// finite number counts as 0.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    BodyType2D bodyType() const { return settings_.type; }
    void SetBodyType(BodyType2D type);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return settings_.gravityScale; }
    void SetGravityScale(float scale);
    // From the colliders' density unless set.
    float mass() const;
    void SetMass(float mass);
    // Linear and angular damping: each step the velocity is divided by 1 + drag × period.
    float drag() const { return settings_.drag; }
    void SetDrag(float drag);
    float angularDrag() const { return settings_.angularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return settings_.freezeRotation; }
    void SetFreezeRotation(bool freeze);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // The body's place: where the last step left it, or where it is about to be teleported.
    Vector2 position() const;
    float rotation() const;  // degrees about z

    bool InSimulation() const { return inSimulation_; }

private:
    friend class Collider2D;
    friend class Physics2D;

    struct Settings {
        BodyType2D type = BodyType2D::Dynamic;
        Vector2 velocity;
        float angularVelocity = 0.0f;  // degrees per second
        float gravityScale = 1.0f;
        float mass = 1.0f;
        bool massSet = false;
        float drag = 0.0f;
        float angularDrag = 0.05f;
        bool freezeRotation = false;
    };

    // The Box2D body, made on first need (a collider may ask before this component is enabled).
    b2Body& EnsureBody();
    void DestroyBody();
    void LeaveSimulation();
    void RefreshMass();
    void AttachCollidersBelow(GameObject& object);
    void DetachColliders();
    // Moves the body to its object's transform.
    void Teleport();
    // The object's transform follows the body.
    void WriteTransform();
    void ApplyQueuedForces();
    bool HasQueuedForces() const;
    int Depth() const;

    Settings settings_;
    Physics2D* physics_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    Vector2 queuedForce_;
    float queuedTorque_ = 0.0f;
    Vector2 queuedImpulse_;  // impulses given before the body could take them
    float queuedAngularImpulse_ = 0.0f;
    Quaternion tilt_;  // the rotation about x and y, which the body keeps as it turns about z
    Vector3 bodyScale_ = Vector3::One();
    std::uint64_t syncedVersion_ = 0;
    std::size_t index_ = 0;  // in the world's list of bodies
    int depth_ = 0;
    bool inSimulation_ = false;
    bool forcesQueued_ = false;
};

}  // namespace engine
