/*
 * Keeps a game object and a Bullet body in step. The body's origin is its centre of mass, so
 * PlaceAtObject, WriteTransform and position convert between that point and the object's own
 * origin with `centerOfMass_`. Being in the simulation and being in Bullet's world are two states:
 * OnEnable sets the first and marks the body dirty, and Rebuild works out shape, mass and inertia
 * and then adds it to the world. Continuous forces and moves wait in queue fields until
 * ApplyQueuedWork hands them to Bullet, while velocity changes act at once.
 */
#include "engine/physics/rigidbody3d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/physics3d.h"

namespace engine {

namespace {

// Bullet takes a mass of 0 for a body that cannot move, and AddForce and SetMass divide by the
// mass, so SetMass stays above zero.
constexpr float kSmallestMass = 1e-7f;

// Tests the vector as a whole, for MovePosition: a bad component replaced by 0 would be a real
// place, so the move is dropped instead.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A component that is not a number (a sign taken of zero, 0 / 0) would poison the world: it counts as 0.
Vector3 FiniteParts(Vector3 v) {
    auto part = [](float x) { return std::isfinite(x) ? x : 0.0f; };
    return {part(v.x), part(v.y), part(v.z)};
}

// Bullet scales the velocity by (1 - damping)^period each step; this damping divides it by
// 1 + drag × period instead.
float DampingFor(float drag, float period) {
    // Solves (1 - damping)^period = 1 / (1 + drag × period) for the damping. Drag 1 at a period of
    // 0.02 gives 1 - (1 / 1.02)^50, about 0.63, and 0.37^0.02 is again about 1 / 1.02. The test
    // also keeps a zero period out of the division.
    if (drag <= 0.0f || period <= 0.0f) return 0.0f;
    return 1.0f - std::pow(1.0f / (1.0f + drag * period), 1.0f / period);
}

// Gives the factors by which Bullet multiplies motion on each axis: 0 where the axis's bit is set,
// otherwise 1. With the y bit alone the result is (1, 0, 1).
btVector3 FreeAxes(std::uint32_t constraints, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return {(constraints & x) ? 0.0f : 1.0f, (constraints & y) ? 0.0f : 1.0f,
            (constraints & z) ? 0.0f : 1.0f};
}

// The inertia of a unit-free placeholder, for a body without solid colliders.
btVector3 PlaceholderInertia(float mass) { return btVector3(1.0f, 1.0f, 1.0f) * (0.1f * mass); }

}  // namespace

// Takes over the settings alone; the body, the collider lists and queued work are not copied, so
// the copy makes a body of its own.
Rigidbody3D::Rigidbody3D(const Rigidbody3D& other) : Component(other), settings_(other.settings_) {
    // A clone of a live body starts at rest, like a body made from a template.
    if (other.body_) {
        settings_.velocity = {};
        settings_.angularVelocity = {};
    }
}

Rigidbody3D::Rigidbody3D() = default;

Rigidbody3D::~Rigidbody3D() = default;

// The body is not yet in Bullet's world; the rebuild that MarkDirty asks for puts it there.
// `inSimulation_` has to be set before MarkDirty and QueueWork, which do nothing without it.
void Rigidbody3D::OnEnable() {
    EnsureBody();
    inSimulation_ = true;
    physics_->AddBody(*this);
    AttachCollidersBelow(gameObject());
    MarkDirty();
    if (HasQueuedWork()) QueueWork();
}

void Rigidbody3D::OnDisable() { LeaveSimulation(); }

// Colliders move away first, while the body they leave still exists.
void Rigidbody3D::OnDestroy() {
    DetachColliders();
    DestroyBody();
}

btRigidBody& Rigidbody3D::EnsureBody() {
    if (body_) return *body_;
    physics_ = &scene().System<Physics3D>();
    const float mass = settings_.isKinematic ? 0.0f : settings_.mass;
    const btRigidBody::btRigidBodyConstructionInfo info(
        mass, nullptr, &physics_->emptyShape(),
        settings_.isKinematic ? btVector3(0, 0, 0) : PlaceholderInertia(mass));
    body_ = std::make_unique<btRigidBody>(info);
    // Must be known before PlaceAtObject, which offsets the body by it.
    centerOfMass_ = settings_.centerOfMass.value_or(Vector3());
    body_->setLinearVelocity(ToBt(settings_.velocity));
    body_->setAngularVelocity(ToBt(settings_.angularVelocity));
    ApplyFlags();
    ApplyDamping(physics_->period());
    bodyScale_ = gameObject().lossyScale();
    PlaceAtObject();
    return *body_;
}

// The world holds a bare pointer to the body, and the body one to its compound, so they go in this
// order: out of the world, body, compound.
void Rigidbody3D::DestroyBody() {
    if (!body_) return;
    LeaveSimulation();
    body_.reset();
    compound_.reset();
}

// The flag is cleared first, so that a MarkDirty or QueueWork on the way out has no effect. The
// body and its shape are kept for the next OnEnable.
void Rigidbody3D::LeaveSimulation() {
    if (!inSimulation_) return;
    inSimulation_ = false;
    physics_->RemoveBody(*this);
    physics_->DropQueuedWork(*this);
    physics_->DropDirty(*this);
    RemoveFromWorld();
    for (Collider3D* collider : solids_) physics_->ForgetPairs(*collider);
}

void Rigidbody3D::RemoveFromWorld() {
    if (!inWorld_) return;
    physics_->world().removeRigidBody(body_.get());
    inWorld_ = false;
}

// Outside the simulation nothing is lost by ignoring the call, since OnEnable marks the body dirty
// anyway.
void Rigidbody3D::MarkDirty() {
    if (inSimulation_) physics_->MarkDirty(*this);
}

// Lets go of the solid shapes, so that a collider can replace its own. The body gets the empty
// shape before the compound is freed, and stays out of the world until Rebuild. Needs an existing
// body.
void Rigidbody3D::DropShape() {
    RemoveFromWorld();
    body_->setCollisionShape(&physics_->emptyShape());
    compound_.reset();
    MarkDirty();
}

// The centre of mass is the volume-weighted centre of the solid colliders unless it was set. A
// single collider at the centre of mass is the body's shape itself; otherwise a compound holds them.
void Rigidbody3D::Rebuild() {
    // Group and mask are given to Bullet on adding the body, and its cached contacts refer to the
    // old shape, so the body leaves the world for the whole change.
    RemoveFromWorld();
    body_->setCollisionShape(&physics_->emptyShape());
    compound_.reset();

    bodyScale_ = gameObject().lossyScale();
    for (Collider3D* collider : solids_) {
        // Stale shapes are remade now, while neither body nor compound points at them and before
        // their volumes are read.
        if (collider->builtScale_ != collider->gameObject().lossyScale()) collider->MakeShapeNow();
    }
    std::vector<Collider3D::Pose> poses;
    std::vector<float> weights;
    poses.reserve(solids_.size());
    float totalVolume = 0.0f;
    for (const Collider3D* collider : solids_) {
        poses.push_back(collider->PoseOnBody());
        const Vector3 scale = collider->gameObject().lossyScale();
        // The absolute value keeps a mirrored object, with a scale such as (-1, 1, 1), from
        // getting a negative weight.
        weights.push_back(collider->Volume() * std::abs(scale.x * scale.y * scale.z));
        totalVolume += weights.back();
    }
    for (float& weight : weights) {
        // Turns volumes into shares that add up to 1: volumes 1 and 3 become 0.25 and 0.75. If all
        // volumes are 0, the shares are equal. Without colliders the loop does not run, so nothing
        // is divided by zero.
        weight = totalVolume > 0.0f ? weight / totalVolume : 1.0f / static_cast<float>(weights.size());
    }
    Vector3 center;
    // With those shares, colliders at x = 0 and x = 4 have their centre at x = 3.
    for (std::size_t i = 0; i < poses.size(); ++i) center += poses[i].position * weights[i];
    centerOfMass_ = settings_.centerOfMass.value_or(center);

    const float mass = settings_.isKinematic ? 0.0f : settings_.mass;
    btVector3 inertia = PlaceholderInertia(mass);
    btCollisionShape* shape = &physics_->emptyShape();
    // A body's own shape sits at its origin, unturned, so a lone collider that is turned or off
    // the centre of mass still needs a compound. The size test comes first because `poses[0]` may
    // not exist.
    const bool single = solids_.size() == 1 &&
                        Quaternion::Angle(poses[0].rotation, Quaternion::Identity()) < 1e-3f &&
                        (poses[0].position - centerOfMass_).SqrMagnitude() < 1e-12f;
    if (single) {
        shape = solids_[0]->shape_.get();
        shape->calculateLocalInertia(mass, inertia);
    } else if (!solids_.empty()) {
        compound_ = std::make_unique<btCompoundShape>();
        inertia.setZero();
        for (std::size_t i = 0; i < solids_.size(); ++i) {
            btCollisionShape& child = *solids_[i]->shape_;
            const Vector3 offset = poses[i].position - centerOfMass_;
            // The compound only refers to the child shape, which still belongs to its collider.
            compound_->addChildShape(ToBt(poses[i].rotation, offset), &child);
            // The child's inertia turned into the body's axes (diagonal kept), moved to the centre of mass.
            const float childMass = mass * weights[i];
            btVector3 own;
            child.calculateLocalInertia(childMass, own);
            const btMatrix3x3 turn(ToBt(poses[i].rotation));
            const btVector3 d = ToBt(offset);
            for (int k = 0; k < 3; ++k) {
                // Each own inertia counts by the square of its share in axis k; the last term
                // moves the result away from the child's centre. A child of mass 2 at offset (3,
                // 0, 0) adds 0 about x and 2 × 9 = 18 about y and z.
                const btVector3 row = turn.getRow(k);
                inertia[k] += row.x() * row.x() * own.x() + row.y() * row.y() * own.y() +
                              row.z() * row.z() * own.z() + childMass * (d.length2() - d[k] * d[k]);
            }
        }
        shape = compound_.get();
    }
    if (settings_.isKinematic) inertia.setZero();
    body_->setCollisionShape(shape);
    body_->setMassProps(mass, inertia);
    // setMassProps changes the inertia in the body's own axes; this brings the one in world axes
    // up to date.
    body_->updateInertiaTensor();
    if (!solids_.empty()) {
        // A Bullet body has a single friction and bounciness, so the first solid collider decides
        // for all of them.
        body_->setFriction(solids_[0]->friction());
        body_->setRestitution(solids_[0]->bounciness());
    }
    // Has to follow setMassProps, since gravity is stored as a force and the gyroscopic choice
    // reads the inertia. Placing comes next because the centre of mass may have moved, and before
    // adding, so that the body enters the world in the right place.
    ApplyFlags();
    PlaceAtObject();

    const bool kinematic = settings_.isKinematic;
    const int group = kinematic ? kGroupKinematic : kGroupDynamic;
    // A mask of 0 lets a body without solid colliders move and fall without touching anything.
    const int mask = solids_.empty() ? 0 : kinematic ? kMaskKinematic : kMaskDynamic;
    body_->setUserIndex(gameObject().layer());
    physics_->world().addRigidBody(body_.get(), group, mask);
    inWorld_ = true;
    if (kinematic) {
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->activate(true);
    }
}

// Brings the Bullet flags, gravity and axis factors in line with the settings. Needs a body, and
// has to run again after a change of inertia.
void Rigidbody3D::ApplyFlags() {
    const bool kinematic = settings_.isKinematic;
    int collisionFlags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) collisionFlags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(collisionFlags);
    // A kinematic body is moved by code, so Bullet must not put it to sleep. Leaving that state
    // takes forceActivationState, because setActivationState refuses to.
    if (kinematic) {
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body_->getActivationState() == DISABLE_DEACTIVATION) {
        body_->forceActivationState(ACTIVE_TAG);
    }
    const int flags = body_->getFlags();
    // Without this flag, Bullet would give the body the world's gravity again when it is added to
    // the world.
    body_->setFlags(settings_.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY
                                         : flags | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(settings_.useGravity ? physics_->world().getGravity() : btVector3(0, 0, 0));
    const std::uint32_t c = settings_.constraints;
    body_->setLinearFactor(FreeAxes(c, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
    body_->setAngularFactor(FreeAxes(c, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
    // A body that cannot turn, or that turns alike about every axis (a ball), has no gyroscopic
    // effect to work out: its spin stays as it is.
    const btVector3 inertia = body_->getLocalInertia();
    // Exact comparison is enough: a ball and the placeholder have the same number on all three
    // axes.
    const bool alikeEveryWay = inertia.x() == inertia.y() && inertia.y() == inertia.z();
    const bool gyroscopic = (c & kFreezeRotation) != kFreezeRotation && !alikeEveryWay;
    const int flag = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    // The flags are read again here, since the local `flags` is from before the gravity bit was
    // changed.
    body_->setFlags(gyroscopic ? body_->getFlags() | flag : body_->getFlags() & ~flag);
    if (!kinematic) body_->activate(true);
}

// The result depends on the step length, so it has to be worked out again if the period changes.
void Rigidbody3D::ApplyDamping(float period) {
    body_->setDamping(DampingFor(settings_.drag, period), DampingFor(settings_.angularDrag, period));
}

// Moves colliders that are active elsewhere onto this body. The walk stops at a child with a
// Rigidbody3D, which owns its subtree.
void Rigidbody3D::AttachCollidersBelow(GameObject& object) {
    for (Collider3D* collider : object.GetComponents<Collider3D>()) {
        if (collider->InSimulation() && collider->rigidbody_ != this) {
            collider->Detach();
            collider->Attach();
        }
    }
    for (GameObject* child : object.children()) {
        if (!child->GetComponent<Rigidbody3D>()) AttachCollidersBelow(*child);
    }
}

void Rigidbody3D::DetachColliders() {
    // Solids go first, then triggers. The loop ends only if Detach takes the collider off its list
    // and Attach does not put it back.
    while (!solids_.empty() || !triggers_.empty()) {
        Collider3D* collider = solids_.empty() ? triggers_.back() : solids_.back();
        collider->Detach();
        collider->Attach();
    }
}

void Rigidbody3D::Teleport() {
    PlaceAtObject();
    const Vector3 scale = gameObject().lossyScale();
    if (scale != bodyScale_) {
        bodyScale_ = scale;
        for (Collider3D* collider : solids_) collider->Rebuild();
    }
}

void Rigidbody3D::PlaceAtObject() {
    const GameObject& object = gameObject();
    const btTransform pose = ToBt(object.rotation(), object.position());
    // The centre of mass is turned with the object before it is added. An object at (10, 0, 0),
    // turned 90 degrees about z, with its centre at (1, 0, 0), puts the body at (10, 1, 0).
    const btTransform transform = pose * btTransform(btQuaternion::getIdentity(), ToBt(centerOfMass_));
    body_->setWorldTransform(transform);
    // A kinematic body sweeps from its last place, pushing what it meets; a dynamic one jumps.
    if (!settings_.isKinematic) {
        body_->setInterpolationWorldTransform(transform);
        body_->activate(true);
    }
    syncedVersion_ = object.TransformVersion();
}

// Undoes the offset of PlaceAtObject. If the body has not turned, the object's rotation is left
// exactly as it was, without rounding from the way through Bullet.
void Rigidbody3D::WriteTransform(bool turned) {
    swept_ = false;
    GameObject& object = gameObject();
    const btTransform& transform = body_->getWorldTransform();
    const btVector3 origin = transform.getOrigin() - transform.getBasis() * ToBt(centerOfMass_);
    object.SetPosition(FromBt(origin));
    if (turned) object.SetRotation(FromBt(transform.getRotation()));
    // Read after the writes, so that they do not pass for a move made by other code.
    syncedVersion_ = object.TransformVersion();
}

void Rigidbody3D::ClampAngularVelocity() {
    const btVector3 omega = body_->getAngularVelocity();
    const float max = settings_.maxAngularVelocity;
    // Shortens the vector and keeps its direction: (0, 30, 40) has length 50, and a limit of 10
    // makes it (0, 6, 8). A body at rest does not pass the test, so its zero length is not divided
    // by.
    if (omega.length2() > max * max) body_->setAngularVelocity(omega * (max / omega.length()));
}

Vector3 Rigidbody3D::velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : settings_.velocity;
}

void Rigidbody3D::SetVelocity(Vector3 velocity) {
    velocity = FiniteParts(velocity);
    settings_.velocity = velocity;
    if (!body_) return;
    // The factor removes frozen axes, which Bullet would not do for a velocity set directly. A
    // zero velocity does not wake a sleeping body.
    body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
    if (velocity != Vector3()) body_->activate(true);
}

Vector3 Rigidbody3D::angularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : settings_.angularVelocity;
}

void Rigidbody3D::SetAngularVelocity(Vector3 radiansPerSecond) {
    radiansPerSecond = FiniteParts(radiansPerSecond);
    settings_.angularVelocity = radiansPerSecond;
    if (!body_) return;
    body_->setAngularVelocity(ToBt(radiansPerSecond) * body_->getAngularFactor());
    // Comes after the frozen axes are removed, so that they do not use up part of the limit.
    ClampAngularVelocity();
    if (radiansPerSecond != Vector3()) body_->activate(true);
}

void Rigidbody3D::SetMaxAngularVelocity(float radiansPerSecond) {
    settings_.maxAngularVelocity = std::max(radiansPerSecond, 0.0f);
    if (body_) ClampAngularVelocity();
}

// A new mass scales the inertia with it.
void Rigidbody3D::SetMass(float mass) {
    const float old = settings_.mass;
    settings_.mass = std::max(mass, kSmallestMass);
    if (!body_ || settings_.isKinematic) return;
    // Inertia is proportional to mass, so no rebuild is needed: going from mass 2 to 6 triples it.
    body_->setMassProps(settings_.mass, body_->getLocalInertia() * (settings_.mass / old));
    body_->updateInertiaTensor();
}

void Rigidbody3D::SetDrag(float drag) {
    settings_.drag = std::max(drag, 0.0f);
    if (body_) ApplyDamping(physics_->period());
}

void Rigidbody3D::SetAngularDrag(float drag) {
    settings_.angularDrag = std::max(drag, 0.0f);
    if (body_) ApplyDamping(physics_->period());
}

void Rigidbody3D::SetUseGravity(bool use) {
    settings_.useGravity = use;
    if (body_) ApplyFlags();
}

void Rigidbody3D::SetKinematic(bool kinematic) {
    if (settings_.isKinematic == kinematic) return;
    settings_.isKinematic = kinematic;
    if (!body_) return;
    // A body turned kinematic drops its speed, so it starts from rest if it becomes dynamic again.
    if (kinematic) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    ApplyFlags();
    // Mass, inertia, group and mask all differ between the two kinds. Outside the simulation the
    // rebuild waits for OnEnable.
    if (inSimulation_) Rebuild();
}

// Frozen axes lose their velocity at once and take none from forces or contacts.
void Rigidbody3D::SetConstraints(std::uint32_t constraints) {
    settings_.constraints = constraints;
    if (!body_) return;
    // Sets the factors that the next two lines use to clear the frozen axes.
    ApplyFlags();
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody3D::AddForce(Vector3 force, ForceMode mode) {
    force = FiniteParts(force);
    switch (mode) {
        case ForceMode::Force:
            queuedForce_ += force;
            break;
        case ForceMode::Acceleration:
            // Bullet divides forces by the mass, so multiplying here leaves the plain
            // acceleration.
            queuedForce_ += force * settings_.mass;
            break;
        case ForceMode::Impulse:
            // Acts at once, through SetVelocity, which also respects frozen axes and wakes the
            // body. An impulse of 10 on mass 2 adds 5.
            SetVelocity(velocity() + force / settings_.mass);
            return;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + force);
            return;
    }
    QueueWork();
}

void Rigidbody3D::AddTorque(Vector3 torque, ForceMode mode) {
    torque = FiniteParts(torque);
    switch (mode) {
        case ForceMode::Force:
            queuedTorque_ += torque;
            break;
        case ForceMode::Acceleration: {
            // Torque = inertia × angular acceleration, in the body's axes.
            const btMatrix3x3& basis =
                body_ ? body_->getWorldTransform().getBasis() : btMatrix3x3::getIdentity();
            const btVector3 inertia = body_ ? body_->getLocalInertia() : PlaceholderInertia(settings_.mass);
            // Read from the right: into the body's axes, times the inertia of each axis, and back
            // into world axes.
            queuedTorque_ += FromBt(basis * (inertia * (basis.transpose() * ToBt(torque))));
            break;
        }
        case ForceMode::Impulse:
            if (!body_) return;
            body_->applyTorqueImpulse(ToBt(torque));
            // The impulse changes the spin directly in Bullet, past the limit that
            // SetAngularVelocity keeps.
            ClampAngularVelocity();
            body_->activate(true);
            return;
        case ForceMode::VelocityChange:
            SetAngularVelocity(angularVelocity() + torque);
            return;
    }
    QueueWork();
}

void Rigidbody3D::MovePosition(Vector3 position) {
    if (!Finite(position)) return;
    // A second call before the step replaces the first; moves do not add up as forces do.
    queuedMove_ = position;
    QueueWork();
}

bool Rigidbody3D::HasQueuedWork() const {
    return queuedForce_ != Vector3() || queuedTorque_ != Vector3() || queuedMove_.has_value();
}

// Outside the simulation the work stays in its fields, and OnEnable queues it.
void Rigidbody3D::QueueWork() {
    if (inSimulation_) physics_->QueueWork(*this);
}

// Bullet clears a body's forces after each step, so a continuous force lasts exactly one step.
void Rigidbody3D::ApplyQueuedWork() {
    if (queuedMove_) {
        btTransform transform = body_->getWorldTransform();
        // The target is a place for the object's origin, so the turned centre of mass is added to
        // it; the rotation stays.
        transform.setOrigin(ToBt(*queuedMove_) + transform.getBasis() * ToBt(centerOfMass_));
        body_->setWorldTransform(transform);
        if (settings_.isKinematic) {
            // The interpolation transform keeps the old place, from which Bullet derives the speed
            // of the sweep. WriteTransform clears the mark.
            swept_ = true;
        } else {
            body_->setInterpolationWorldTransform(transform);
        }
        queuedMove_.reset();
    }
    if (queuedForce_ != Vector3()) body_->applyCentralForce(ToBt(queuedForce_));
    if (queuedTorque_ != Vector3()) body_->applyTorque(ToBt(queuedTorque_));
    queuedForce_ = {};
    queuedTorque_ = {};
    // Bullet does not move a sleeping body by the forces given to it, so it is woken.
    if (!settings_.isKinematic) body_->activate(true);
}

Vector3 Rigidbody3D::centerOfMass() const { return settings_.centerOfMass.value_or(centerOfMass_); }

void Rigidbody3D::SetCenterOfMass(Vector3 local) {
    settings_.centerOfMass = local;
    // Child offsets, inertia and the body's own origin all depend on the centre of mass.
    if (inSimulation_) Rebuild();
}

void Rigidbody3D::ResetCenterOfMass() {
    settings_.centerOfMass.reset();
    if (inSimulation_) Rebuild();
}

Vector3 Rigidbody3D::position() const {
    if (!body_) return gameObject().position();
    const btTransform& transform = body_->getWorldTransform();
    return FromBt(transform.getOrigin() - transform.getBasis() * ToBt(centerOfMass_));
}

// The body is shifted from the object but not turned against it, so its rotation needs no
// conversion.
Quaternion Rigidbody3D::rotation() const {
    return body_ ? FromBt(body_->getWorldTransform().getRotation()) : gameObject().rotation();
}

// Gives 0 without a Rigidbody3D above; otherwise the count of all ancestors, so a body has a lower
// number than those nested below it.
int Rigidbody3D::Depth() const {
    int depth = 0;
    bool nested = false;
    for (const GameObject* parent = gameObject().parent(); parent; parent = parent->parent()) {
        ++depth;
        nested = nested || parent->GetComponent<Rigidbody3D>() != nullptr;
    }
    return nested ? depth : 0;
}

}  // namespace engine
