#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/vector2.h"
#include "engine/core/component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2D;
class Rigidbody2D;
class ShapeSink2D;

// The base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or its
// ancestors; without one it is static, at its object's place, and follows its object when code
// moves it. Its geometry is given in its object's local space and scaled with it.
//
// A trigger collider senses overlaps (trigger reports) without pushing anything; a solid one makes
// collision reports. A disabled collider takes part in no contact.
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool isTrigger() const { return settings_.isTrigger; }
    void SetTrigger(bool trigger);
    Vector2 offset() const { return settings_.offset; }
    void SetOffset(Vector2 offset);
    float friction() const { return settings_.friction; }
    void SetFriction(float friction);
    float bounciness() const { return settings_.bounciness; }
    void SetBounciness(float bounciness);
    float density() const { return settings_.density; }
    void SetDensity(float density);

    const std::string& tag() const;
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    bool InSimulation() const { return body_ != nullptr; }

protected:
    // Adds the collider's shapes, in its object's local space, before the offset.
    virtual void BuildShapes(ShapeSink2D& sink) const = 0;
    // Rebuilds the shapes after a change of geometry.
    void Rebuild();

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    struct Settings {
        bool isTrigger = false;
        Vector2 offset;
        float friction = 0.4f;
        float bounciness = 0.0f;
        float density = 1.0f;
    };

    void Attach();
    void Detach();
    void AttachTo(Rigidbody2D* rigidbody);
    void CreateFixtures();
    void DestroyFixtures();
    // Called each step while this collider follows its object on its own (static, or on a child
    // of its body's object).
    void FollowObject();
    std::uint64_t FollowedVersion() const;
    bool FollowsObject() const;
    // Whether a component of the objects that hear this collider's reports overrides one of these hooks.
    bool ListensTo(HookMask hooks) const;

    Settings settings_;
    Physics2D* physics_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* body_ = nullptr;     // the body the fixtures are on
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    Vector3 builtScale_;
    std::uint64_t followedVersion_ = 0;
    std::size_t followerIndex_ = 0;
    bool following_ = false;
    const GameObject* bodyObject_ = nullptr;  // the body's object when it is not this collider's
};

}  // namespace engine
