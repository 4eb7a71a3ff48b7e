/*
 * Puts a 2D collider's shapes into the Box2D world and keeps them matched to its object and
 * settings. Enabling attaches it, either to the body of the nearest Rigidbody2D or to a static
 * body of its own; disabling or destroying detaches it. `body_` is non-null exactly while it is
 * attached, and attaching, detaching and rebuilding all check it first. Changes of settings, scale
 * or place on the body go through Rebuild(), which replaces the fixtures on the same body.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <limits>

#include "common/math.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box2d_math.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_sink2d.h"

namespace engine {

// Only the settings are copied: the copy starts detached, so two colliders do not share a body or
// fixtures.
Collider2D::Collider2D(const Collider2D& other) : Component(other), settings_(other.settings_) {}

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() { Detach(); }

void Collider2D::OnDestroy() { Detach(); }

const std::string& Collider2D::tag() const { return gameObject().tag(); }

void Collider2D::Attach() {
    if (body_) return;
    physics_ = &scene().System<Physics2D>();
    AttachTo(gameObject().GetComponentInParent<Rigidbody2D>());
}

// Needs `physics_` set and no current body. Passing null makes the collider static.
void Collider2D::AttachTo(Rigidbody2D* rigidbody) {
    rigidbody_ = rigidbody;
    bodyObject_ = rigidbody && &rigidbody->gameObject() != &gameObject() ? &rigidbody->gameObject() : nullptr;
    if (rigidbody) {
        body_ = &rigidbody->EnsureBody();
        rigidbody->colliders_.push_back(this);
        // The shapes are laid relative to the body: bring it to its object first.
        if (rigidbody->gameObject().TransformVersion() != rigidbody->syncedVersion_) rigidbody->Teleport();
    } else {
        const GameObject& object = gameObject();
        const Vector3 position = object.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(position.x, position.y);
        def.angle = object.rotation().EulerAngles().z * common::kRadiansPerDegree;
        ownBody_ = physics_->world().CreateBody(&def);
        body_ = ownBody_;
    }
    CreateFixtures();
    if (FollowsObject()) {
        // Recording the version now keeps the next FollowObject() from redoing what was just
        // built.
        followedVersion_ = FollowedVersion();
        physics_->AddFollower(*this);
        following_ = true;
    }
}

void Collider2D::Detach() {
    if (!body_) return;
    if (following_) {
        physics_->RemoveFollower(*this);
        following_ = false;
    }
    physics_->ForgetSuspended(*this);
    // Fixtures go while `body_` is still valid: destroying a Box2D body frees its fixtures, which
    // would leave `fixtures_` dangling.
    DestroyFixtures();
    if (rigidbody_) {
        std::erase(rigidbody_->colliders_, this);
        // The mass is worked out again only once this collider's fixtures are off the body.
        rigidbody_->RefreshMass();
        rigidbody_ = nullptr;
        bodyObject_ = nullptr;
    }
    if (ownBody_) {
        physics_->world().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    body_ = nullptr;
}

void Collider2D::CreateFixtures() {
    b2FixtureDef def;
    def.friction = settings_.friction;
    def.restitution = settings_.bounciness;
    def.density = settings_.density;
    def.isSensor = settings_.isTrigger;
    // Leads from a Box2D fixture back to its collider.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    ShapeSink2D sink(*body_, gameObject(), settings_.offset, def, fixtures_);
    BuildShapes(sink);
    builtScale_ = gameObject().lossyScale();
    if (rigidbody_) rigidbody_->RefreshMass();
}

void Collider2D::DestroyFixtures() {
    for (b2Fixture* fixture : fixtures_) body_->DestroyFixture(fixture);
    fixtures_.clear();
}

// While detached this does nothing: the changed settings are used at the next attach.
void Collider2D::Rebuild() {
    if (!body_) return;
    // Box2D ends a fixture's touching contacts while destroying it, so the destruction is
    // bracketed to mark those ends as part of a rebuild.
    physics_->BeginRebuild();
    DestroyFixtures();
    physics_->EndRebuild();
    CreateFixtures();
    // Look for the new shapes' contacts at the start of the next step.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    // Waking a static body has no effect in Box2D, so the bodies around it are woken instead; one
    // asleep on it would otherwise not react to the change.
    if (body_->GetType() == b2_staticBody) {
        physics_->WakeAround(*body_);
    } else {
        body_->SetAwake(true);
    }
}

bool Collider2D::FollowsObject() const {
    return ownBody_ != nullptr || (rigidbody_ && &rigidbody_->gameObject() != &gameObject());
}

// A static collider follows its object's transform; a collider on a child of its body's object
// follows its place relative to the body.
std::uint64_t Collider2D::FollowedVersion() const {
    return ownBody_ ? gameObject().TransformVersion()
                    : gameObject().TransformVersionBelow(rigidbody_->gameObject());
}

void Collider2D::FollowObject() {
    const std::uint64_t version = FollowedVersion();
    if (version == followedVersion_) return;
    followedVersion_ = version;
    // On a child of the body's object, the fixtures hold the place relative to the body, so a move
    // means laying them again.
    if (!ownBody_) {
        Rebuild();
        return;
    }
    const GameObject& object = gameObject();
    const Vector3 position = object.position();
    ownBody_->SetTransform(b2Vec2(position.x, position.y),
                           object.rotation().EulerAngles().z * common::kRadiansPerDegree);
    // Scale is built into the shapes, so moving the body is not enough when it changes. Rebuild()
    // does its own waking.
    if (object.lossyScale() != builtScale_) {
        Rebuild();
    } else {
        physics_->WakeAround(*ownBody_);
    }
}

// Own hooks 1 and body object's hooks 4 combine to 5: asking for 4 gives true, asking for 2 gives
// false.
bool Collider2D::ListensTo(HookMask hooks) const {
    const HookMask heard = gameObject().hooks() | (bodyObject_ ? bodyObject_->hooks() : 0);
    return (heard & hooks) != 0;
}

void Collider2D::SetTrigger(bool trigger) {
    if (settings_.isTrigger == trigger) return;
    settings_.isTrigger = trigger;
    Rebuild();
}

void Collider2D::SetOffset(Vector2 offset) {
    settings_.offset = offset;
    Rebuild();
}

void Collider2D::SetFriction(float friction) {
    // Negative values become 0, so -0.5 is stored as 0. The rebuild carries the value into new
    // fixtures.
    settings_.friction = std::max(friction, 0.0f);
    Rebuild();
}

void Collider2D::SetBounciness(float bounciness) {
    settings_.bounciness = std::max(bounciness, 0.0f);
    Rebuild();
}

void Collider2D::SetDensity(float density) {
    settings_.density = std::max(density, 0.0f);
    Rebuild();
}

}  // namespace engine
