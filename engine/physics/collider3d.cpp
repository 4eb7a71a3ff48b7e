#include "engine/physics/collider3d.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics3d.h"
#include "engine/physics/rigidbody3d.h"

namespace engine {

Collider3D::Collider3D(const Collider3D& other) : Component(other), settings_(other.settings_) {}

Collider3D::Collider3D() = default;

Collider3D::~Collider3D() = default;

void Collider3D::OnEnable() { Attach(); }

void Collider3D::OnDisable() { Detach(); }

void Collider3D::OnDestroy() { Detach(); }

const std::string& Collider3D::tag() const { return gameObject().tag(); }

void Collider3D::Attach() {
    if (attached_) return;
    physics_ = &scene().System<Physics3D>();
    rigidbody_ = gameObject().GetComponentInParent<Rigidbody3D>();
    bodyObject_ =
        rigidbody_ && &rigidbody_->gameObject() != &gameObject() ? &rigidbody_->gameObject() : nullptr;
    MakeShapeNow();
    attached_ = true;
    if (rigidbody_) rigidbody_->EnsureBody();
    if (PartOfBody()) {
        rigidbody_->solids_.push_back(this);
        rigidbody_->MarkDirty();
    } else {
        if (rigidbody_) rigidbody_->triggers_.push_back(this);
        AddOwnObject();
    }
    if (Follows()) {
        followedVersion_ = FollowedVersion();
        physics_->AddFollower(*this);
        following_ = true;
    }
}

void Collider3D::Detach() {
    if (!attached_) return;
    attached_ = false;
    if (following_) {
        physics_->RemoveFollower(*this);
        following_ = false;
    }
    physics_->ForgetPairs(*this);
    RemoveOwnObject();
    if (rigidbody_) {
        if (PartOfBody()) {
            std::erase(rigidbody_->solids_, this);
            rigidbody_->DropShape();
        } else {
            std::erase(rigidbody_->triggers_, this);
        }
        rigidbody_ = nullptr;
        bodyObject_ = nullptr;
    }
    shape_.reset();
    moving_ = false;
}

void Collider3D::MakeShapeNow() {
    builtScale_ = gameObject().lossyScale();
    shape_ = MakeShape(builtScale_);
    shape_->setUserPointer(this);
}

// A change of shape keeps the collider's pairs: they go on if it still touches what it touched.
void Collider3D::Rebuild() {
    if (!attached_) return;
    if (PartOfBody()) {
        rigidbody_->DropShape();
        MakeShapeNow();
        return;
    }
    // Changed by code, it moves from now on, so that Bullet looks at its pairs again.
    moving_ = true;
    RemoveOwnObject();
    MakeShapeNow();
    AddOwnObject();
}

// A trigger on a body moves with it from the start; any other collider of its own is static until
// code moves it.
void Collider3D::AddOwnObject() {
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setFriction(settings_.friction);
    object_->setRestitution(settings_.bounciness);
    moving_ = moving_ || rigidbody_ != nullptr;
    int flags = moving_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (settings_.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    const Pose pose = WorldPose();
    object_->setWorldTransform(ToBt(pose.rotation, pose.position));
    if (rigidbody_) object_->setIgnoreCollisionCheck(rigidbody_->body_.get(), true);
    const int group = !settings_.isTrigger ? kGroupStatic
                      : rigidbody_         ? kGroupBodyTrigger
                                           : kGroupStaticTrigger;
    const int mask = !settings_.isTrigger ? kMaskStatic : rigidbody_ ? kMaskBodyTrigger : kMaskStaticTrigger;
    object_->setUserIndex(gameObject().layer());
    physics_->world().addCollisionObject(object_.get(), group, mask);
    object_->forceActivationState(moving_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void Collider3D::RemoveOwnObject() {
    if (!object_) return;
    physics_->world().removeCollisionObject(object_.get());
    object_.reset();
}

Collider3D::Pose Collider3D::WorldPose() const {
    const GameObject& object = gameObject();
    const Quaternion rotation = object.rotation();
    return {object.position() + rotation * Vector3::Scale(settings_.center, object.lossyScale()), rotation};
}

// The place relative to the body's object, in world units.
Collider3D::Pose Collider3D::PoseOnBody() const {
    const Pose world = WorldPose();
    const GameObject& bodyObject = rigidbody_->gameObject();
    const Quaternion toBody = bodyObject.rotation().Inverse();
    return {toBody * (world.position - bodyObject.position()), toBody * world.rotation};
}

bool Collider3D::Follows() const { return !PartOfBody() || &rigidbody_->gameObject() != &gameObject(); }

// A collider of its own follows its object's transform; a solid one on a child of its body's
// object follows its place relative to the body.
std::uint64_t Collider3D::FollowedVersion() const {
    return PartOfBody() ? gameObject().TransformVersionBelow(rigidbody_->gameObject())
                        : gameObject().TransformVersion();
}

// A collider that code moved is awake while it moves, and rests once a step has gone by without a
// move: resting, it still meets every body that is awake, and Bullet no longer updates it.
void Collider3D::FollowObject() {
    const std::uint64_t version = FollowedVersion();
    if (version == followedVersion_) {
        if (moving_ && object_ && object_->isActive()) object_->forceActivationState(ISLAND_SLEEPING);
        return;
    }
    followedVersion_ = version;
    if (PartOfBody()) {
        Rebuild();
        return;
    }
    if (gameObject().lossyScale() != builtScale_) {
        Rebuild();
        return;
    }
    if (!moving_) {
        moving_ = true;
        object_->setCollisionFlags((object_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    object_->forceActivationState(DISABLE_DEACTIVATION);
    const Pose pose = WorldPose();
    object_->setWorldTransform(ToBt(pose.rotation, pose.position));
    physics_->world().updateSingleAabb(object_.get());
}

bool Collider3D::Resting() const {
    if (object_) return !object_->isActive();
    return rigidbody_->inWorld_ && !rigidbody_->body_->isActive();
}

bool Collider3D::ListensTo(HookMask hooks) const {
    const HookMask heard = gameObject().hooks() | (bodyObject_ ? bodyObject_->hooks() : 0);
    return (heard & hooks) != 0;
}

void Collider3D::SetTrigger(bool trigger) {
    if (settings_.isTrigger == trigger) return;
    const bool wasAttached = attached_;
    Detach();
    settings_.isTrigger = trigger;
    if (wasAttached) Attach();
}

void Collider3D::SetCenter(Vector3 center) {
    settings_.center = center;
    if (!attached_) return;
    if (PartOfBody()) {
        rigidbody_->DropShape();
    } else {
        Rebuild();
    }
}

void Collider3D::SetFriction(float friction) {
    settings_.friction = std::max(friction, 0.0f);
    Rebuild();
}

void Collider3D::SetBounciness(float bounciness) {
    settings_.bounciness = std::max(bounciness, 0.0f);
    Rebuild();
}

}  // namespace engine
