/*
 * Keeps a game object and a Box2D body in step. Settings live in `settings_` until EnsureBody
 * makes a body from them; from then on the setters write to both, and velocity and place are read
 * from the body. OnEnable switches the body on, places it and gathers its colliders, and
 * LeaveSimulation switches it off without destroying it. Teleport carries the object's transform
 * to the body, WriteTransform carries it back, and both note the transform version on which the
 * two sides agree. Angles are degrees outside and radians in Box2D.
 */
#include "engine/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>

#include "common/math.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box2d_math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"

namespace engine {

namespace {

// The floor for SetMass. Box2D turns a mass of zero or less into 1, so a request for 0 would
// otherwise make a body heavier than a request for 0.5.
constexpr float kSmallestMass = 1e-6f;

b2BodyType ToB2(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// A component that is not a number (a sign taken of zero, 0 / 0) would poison the world: it counts as 0.
float FinitePart(float x) { return std::isfinite(x) ? x : 0.0f; }
Vector2 FiniteParts(Vector2 v) { return {FinitePart(v.x), FinitePart(v.y)}; }

// The rotation about z of a rotation in the engine's Euler order (z, then x, then y), in degrees.
float AngleAboutZ(Quaternion rotation) { return rotation.EulerAngles().z; }

}  // namespace

// Takes over the settings alone: the body, the collider list and queued forces keep their
// defaults, so the copy makes a body of its own when it needs one.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : Component(other), settings_(other.settings_) {
    // A clone of a live body starts at rest, like a body made from a template.
    if (other.body_) {
        settings_.velocity = {};
        settings_.angularVelocity = 0.0f;
    }
}

Rigidbody2D::~Rigidbody2D() = default;

// The object may have moved while the body was off, hence the Teleport. Forces added meanwhile
// were stored without telling the physics system, so it hears of them last.
void Rigidbody2D::OnEnable() {
    b2Body& body = EnsureBody();
    body.SetEnabled(true);
    inSimulation_ = true;
    Teleport();
    physics_->AddBody(*this);
    AttachCollidersBelow(gameObject());
    if (HasQueuedForces()) physics_->QueueForces(*this);
}

void Rigidbody2D::OnDisable() { LeaveSimulation(); }

// Shared by OnDisable and DestroyBody; the flag makes the second call do nothing when a disabled
// body is destroyed. The body and its colliders stay, ready for the next OnEnable.
void Rigidbody2D::LeaveSimulation() {
    if (!inSimulation_) return;
    inSimulation_ = false;
    physics_->DropQueuedForces(*this);
    physics_->RemoveBody(*this);
    body_->SetEnabled(false);
}

// Colliders leave first, because Box2D destroys the fixtures still on a body along with it.
void Rigidbody2D::OnDestroy() {
    DetachColliders();
    DestroyBody();
}

// The body starts disabled, so a collider can ask for it early without it moving; OnEnable
// switches it on. `physics_` is set here too, so code that has checked `body_` may use it.
b2Body& Rigidbody2D::EnsureBody() {
    if (body_) return *body_;
    physics_ = &scene().System<Physics2D>();
    const GameObject& object = gameObject();
    const Vector3 position = object.position();
    const Quaternion rotation = object.rotation();
    const float angle = AngleAboutZ(rotation);
    b2BodyDef def;
    def.type = ToB2(settings_.type);
    def.position.Set(position.x, position.y);
    def.angle = angle * common::kRadiansPerDegree;
    def.linearVelocity = engine::ToB2(settings_.velocity);
    def.angularVelocity = settings_.angularVelocity * common::kRadiansPerDegree;
    def.linearDamping = settings_.drag;
    def.angularDamping = settings_.angularDrag;
    def.gravityScale = settings_.gravityScale;
    def.fixedRotation = settings_.freezeRotation;
    def.enabled = false;
    // The body points back at this component, which must therefore stay at its address while the
    // body lives.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = physics_->world().CreateBody(&def);
    // Taking the z turn off on the right leaves the x and y part, since z comes first in the Euler
    // order. Angles of (0, 30, 90) leave 30 degrees about y.
    tilt_ = rotation * Quaternion::Euler(0.0f, 0.0f, -angle);
    bodyScale_ = object.lossyScale();
    syncedVersion_ = object.TransformVersion();
    RefreshMass();
    return *body_;
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    LeaveSimulation();
    physics_->world().DestroyBody(body_);
    body_ = nullptr;
}

// Colliders below this body's object that belong to it but were placed elsewhere (static, or on an
// ancestor's body) before it was enabled move onto it. A Rigidbody2D further down owns its subtree.
void Rigidbody2D::AttachCollidersBelow(GameObject& object) {
    for (Collider2D* collider : object.GetComponents<Collider2D>()) {
        // Colliders already on this body are left alone, so their fixtures are not made twice.
        if (collider->InSimulation() && collider->rigidbody_ != this) {
            collider->Detach();
            collider->Attach();
        }
    }
    for (GameObject* child : object.children()) {
        if (!child->GetComponent<Rigidbody2D>()) AttachCollidersBelow(*child);
    }
}

// Colliders still on the body when it is destroyed (moved out of its object's tree) find another.
void Rigidbody2D::DetachColliders() {
    // The loop ends only if Detach takes the collider out of `colliders_` and Attach does not put
    // it back.
    while (!colliders_.empty()) {
        Collider2D* collider = colliders_.back();
        collider->Detach();
        collider->Attach();
    }
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    if (settings_.type == type) return;
    settings_.type = type;
    if (!body_) return;
    physics_->BeginRebuild();
    body_->SetType(ToB2(type));
    physics_->EndRebuild();
    // SetType works the mass out anew from the fixtures, which loses a mass that was set; this
    // puts it back.
    RefreshMass();
    // Look for the body's contacts again at the start of the next step.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    body_->SetAwake(true);
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : settings_.velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity = FiniteParts(velocity);
    settings_.velocity = velocity;
    if (body_) body_->SetLinearVelocity(engine::ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * common::kDegreesPerRadian : settings_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    degreesPerSecond = FinitePart(degreesPerSecond);
    settings_.angularVelocity = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * common::kRadiansPerDegree);
}

// A sleeping body is not moved by gravity, so one that rested at scale 0 has to be woken to start
// falling.
void Rigidbody2D::SetGravityScale(float scale) {
    settings_.gravityScale = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
}

// Box2D reports a mass of 0 for static and kinematic bodies; for them the setting is returned.
float Rigidbody2D::mass() const {
    return body_ && body_->GetType() == b2_dynamicBody ? body_->GetMass() : settings_.mass;
}

void Rigidbody2D::SetMass(float mass) {
    settings_.mass = std::max(mass, kSmallestMass);
    settings_.massSet = true;
    RefreshMass();
}

// Keeps a mass that was set, with the inertia that the colliders give, scaled to it. A body whose
// colliders give no mass (none is enabled) keeps a mass of 1: Box2D would leave it massless, and
// gravity, which acts on mass, would no longer pull it.
void Rigidbody2D::RefreshMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts from what the colliders give, so that a second call does not scale an inertia that
    // was already scaled.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    if (!settings_.massSet) {
        if (data.mass > 0.0f) return;
        data.mass = 1.0f;
        data.center.SetZero();
        data.I = 0.0f;
        body_->SetMassData(&data);
        return;
    }
    // Box2D gives the inertia about the body's origin, but only the part about the centre of mass
    // scales alone. With mass 2, inertia 5 and a centre 1 away, the central part is 3; a set mass
    // of 4 doubles it to 6, and 6 + 4 × 1 = 10 goes back.
    const float centerSquared = b2Dot(data.center, data.center);
    const float ratio = data.mass > 0.0f ? settings_.mass / data.mass : 0.0f;
    const float centralInertia = (data.I - data.mass * centerSquared) * ratio;
    data.mass = settings_.mass;
    // An inertia of 0 means a body that does not turn, as with frozen rotation. Box2D asserts that
    // any other value leaves a positive central part.
    data.I = centralInertia > 0.0f ? centralInertia + data.mass * centerSquared : 0.0f;
    body_->SetMassData(&data);
}

// A negative drag would make the velocity grow with every step, so it counts as 0.
void Rigidbody2D::SetDrag(float drag) {
    settings_.drag = std::max(drag, 0.0f);
    if (body_) body_->SetLinearDamping(settings_.drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    settings_.angularDrag = std::max(drag, 0.0f);
    if (body_) body_->SetAngularDamping(settings_.angularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    settings_.freezeRotation = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // Box2D recomputes the mass from the fixtures when the flag changes, so a set mass must be
    // restored.
    RefreshMass();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    force = FiniteParts(force);
    // An impulse acts at once if the body is in the simulation and otherwise waits with the
    // forces. Queued forces add up: (3, 0) and (0, 4) reach the body as (3, 4).
    if (mode == ForceMode2D::Impulse && inSimulation_) {
        body_->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
        return;
    }
    (mode == ForceMode2D::Impulse ? queuedImpulse_ : queuedForce_) += force;
    if (inSimulation_) physics_->QueueForces(*this);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    torque = FinitePart(torque);
    if (mode == ForceMode2D::Impulse && inSimulation_) {
        body_->ApplyAngularImpulse(torque, true);
        return;
    }
    (mode == ForceMode2D::Impulse ? queuedAngularImpulse_ : queuedTorque_) += torque;
    if (inSimulation_) physics_->QueueForces(*this);
}

bool Rigidbody2D::HasQueuedForces() const {
    return queuedForce_ != Vector2() || queuedTorque_ != 0.0f || queuedImpulse_ != Vector2() ||
           queuedAngularImpulse_ != 0.0f;
}

// Box2D clears a body's forces after each step, so a continuous force lasts exactly one step.
void Rigidbody2D::ApplyQueuedForces() {
    // The tests matter because the calls wake the body even for a zero force. Impulses are found
    // here only if they were given outside the simulation.
    if (queuedImpulse_ != Vector2()) body_->ApplyLinearImpulseToCenter(engine::ToB2(queuedImpulse_), true);
    if (queuedAngularImpulse_ != 0.0f) body_->ApplyAngularImpulse(queuedAngularImpulse_, true);
    if (queuedForce_ != Vector2()) body_->ApplyForceToCenter(engine::ToB2(queuedForce_), true);
    if (queuedTorque_ != 0.0f) body_->ApplyTorque(queuedTorque_, true);
    queuedForce_ = {};
    queuedTorque_ = 0.0f;
    queuedImpulse_ = {};
    queuedAngularImpulse_ = 0.0f;
}

Vector2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : gameObject().position().XY();
}

// Box2D does not wrap its angle: after two full turns from 0 this gives 720.
float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * common::kDegreesPerRadian : AngleAboutZ(gameObject().rotation());
}

void Rigidbody2D::Teleport() {
    const GameObject& object = gameObject();
    const Vector3 position = object.position();
    const Quaternion rotation = object.rotation();
    const float angle = AngleAboutZ(rotation);
    tilt_ = rotation * Quaternion::Euler(0.0f, 0.0f, -angle);
    body_->SetTransform(b2Vec2(position.x, position.y), angle * common::kRadiansPerDegree);
    // A static body does not wake, but bodies asleep on it must notice that it moved, or they
    // would hang where they were.
    if (body_->GetType() == b2_staticBody) {
        physics_->WakeAround(*body_);
    } else {
        body_->SetAwake(true);
    }
    const Vector3 scale = object.lossyScale();
    // A Box2D body has no scale of its own, so a new scale reaches the shapes only by rebuilding
    // them.
    if (scale != bodyScale_) {
        bodyScale_ = scale;
        for (Collider2D* collider : colliders_) collider->Rebuild();
    }
    syncedVersion_ = object.TransformVersion();
}

void Rigidbody2D::WriteTransform() {
    GameObject& object = gameObject();
    const b2Vec2 position = body_->GetPosition();
    // A turn by an angle about z is the quaternion (0, 0, sin(angle / 2), cos(angle / 2)); 90
    // degrees give about (0, 0, 0.707, 0.707).
    const float half = 0.5f * body_->GetAngle();
    object.SetPosition({position.x, position.y, object.position().z});
    object.SetRotation(tilt_ * Quaternion(0.0f, 0.0f, std::sin(half), std::cos(half)));
    // Read after both writes, so that they do not pass for a move made by other code.
    syncedVersion_ = object.TransformVersion();
}

// Gives 0 without a Rigidbody2D above, however deep the object lies; otherwise the count of all
// ancestors. A body thus has a lower number than those nested below it.
int Rigidbody2D::Depth() const {
    int depth = 0;
    bool nested = false;
    for (const GameObject* parent = gameObject().parent(); parent; parent = parent->parent()) {
        ++depth;
        nested = nested || parent->GetComponent<Rigidbody2D>() != nullptr;
    }
    return nested ? depth : 0;
}

}  // namespace engine
