/*
 * Runs a Box2D world for a scene and turns its contact callbacks into hook calls on components.
 * The callbacks only record: a contact that begins enters touches_, and one that ends moves to
 * suspended_, departed_ or ended_, depending on when and why it ended. After the world has
 * stepped, Step builds reports_ from these lists and only then calls the handlers. Game code
 * therefore never runs inside the Box2D step, and contacts that handlers cut are reported in the
 * next one.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box2d_math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

constexpr HookMask kCollisionHooks = kHookCollisionBegin2D | kHookCollisionStay2D | kHookCollisionEnd2D;
constexpr HookMask kTriggerHooks = kHookTriggerEnter2D | kHookTriggerStay2D | kHookTriggerExit2D;

// Each fixture must carry its collider's address in its user data, since the callers use the
// result without a null check.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Ignores order, because Box2D may swap the two fixtures when it makes a contact anew.
bool SamePair(const Collider2D* a, const Collider2D* b, const Collider2D* c, const Collider2D* d) {
    return (a == c && b == d) || (a == d && b == c);
}

// The kind is a ReportKind cast to int, so both tables must keep the order of that enum: a trigger
// with kind 2 gives the exit hook.
Hook HookFor(bool trigger, int kind) {
    static constexpr Hook kTrigger[] = {kHookTriggerEnter2D, kHookTriggerStay2D, kHookTriggerExit2D};
    static constexpr Hook kCollision[] = {kHookCollisionBegin2D, kHookCollisionStay2D, kHookCollisionEnd2D};
    return trigger ? kTrigger[kind] : kCollision[kind];
}

// Reads the contact's points as its first collider sees them.
int ReadPoints(const b2Contact& contact, std::array<ContactPoint2D, 2>& points) {
    const int count = contact.GetManifold()->pointCount;
    // Sensor contacts have no manifold points, so triggers leave here with the array untouched.
    if (count == 0) return 0;
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    for (int i = 0; i < count; ++i) {
        // Box2D's normal points from fixture A to fixture B; it is turned round to point at the
        // first collider. With the ground as A and a ball resting on it as B, (0, 1) becomes (0,
        // -1).
        points[i] = {FromB2(manifold.points[i]), FromB2(-manifold.normal), manifold.separations[i]};
    }
    return count;
}

// Velocity of B as seen from A, from the linear velocities alone, without spin: a ball as B
// falling at 3 onto still ground gives (0, -3).
Vector2 RelativeVelocity(const b2Contact& contact) {
    return FromB2(contact.GetFixtureB()->GetBody()->GetLinearVelocity() -
                  contact.GetFixtureA()->GetBody()->GetLinearVelocity());
}

// Calls `call` on each component of the object that overrides the hook and is active and enabled.
// Handlers may add components: index, do not iterate.
template <class Call>
void CallHook(GameObject& object, Hook hook, const Call& call) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Refers to the component itself and not to its slot in the list, so the list may grow
        // during the call. The size is read again each round, so appended components get their
        // turn too.
        Component& component = *components[i];
        if (component.HasHook(hook) && component.IsActiveAndEnabled()) call(component);
    }
}

class WakeDynamicBodies final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
        // True keeps the query going; false would stop it at the first fixture.
        return true;
    }
};

}  // namespace

// Passes Box2D's callbacks on. They come while the world is locked during a step, and also outside
// it when a touching fixture is destroyed, so the receivers only record.
class ContactListener2D final : public b2ContactListener {
public:
    explicit ContactListener2D(Physics2D& physics) : physics_(&physics) {}
    void BeginContact(b2Contact* contact) override { physics_->OnBeginContact(*contact); }
    void EndContact(b2Contact* contact) override { physics_->OnEndContact(*contact); }

private:
    Physics2D* physics_;
};

// Box2D's own filtering, and then the layers of the colliders' objects.
class LayerFilter2D final : public b2ContactFilter {
public:
    explicit LayerFilter2D(const LayerMatrix& layers) : layers_(layers) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // The base class applies the group, category and mask bits of the fixtures; the layers can
        // only forbid more.
        if (!b2ContactFilter::ShouldCollide(a, b)) return false;
        // Layers are read at each call and not stored in the fixture, so a refilter is enough
        // after a change of layer or matrix.
        return layers_.Collide(ColliderOf(a)->gameObject().layer(), ColliderOf(b)->gameObject().layer());
    }

private:
    const LayerMatrix& layers_;
};

Physics2D::Physics2D(Scene& scene)
    : scene_(&scene),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<ContactListener2D>(*this)) {
    world_->SetContactListener(listener_.get());
}

Physics2D::~Physics2D() {
    // Members are destroyed in reverse order, the listener and the filter before the world, so the
    // world must let go of them first.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!layers_.Set(layerA, layerB, !ignore)) return;
    // Until the first change of the matrix, Box2D's default filter does the work and no layer
    // lookup is paid for. Once installed, this filter stays, even if the pair is allowed again.
    if (!layerFilter_) {
        layerFilter_ = std::make_unique<LayerFilter2D>(layers_);
        world_->SetContactFilter(layerFilter_.get());
    }
    // Box2D filters a pair when it first comes near and does not ask again by itself. Refilter
    // marks the existing contacts for a new check and lets pairs that were refused be found again
    // in the next step.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            fixture->Refilter();
    }
}

void Physics2D::OnLayerChanged(GameObject& object) {
    for (Collider2D* collider : object.GetComponents<Collider2D>()) {
        for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
    }
}

Vector2 Physics2D::Gravity() const { return FromB2(world_->GetGravity()); }

void Physics2D::SetGravity(Vector2 gravity) {
    world_->SetGravity(ToB2(gravity));
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        // A sleeping body is not moved by gravity, so without this it would hang where it rests
        // until something touched it.
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
    }
}

void Physics2D::Step(float period) {
    ApplyQueuedForces();
    FollowTransforms();
    // Lets OnEndContact tell contacts that end in the simulation from those cut by code outside
    // it.
    stepping_ = true;
    world_->Step(period, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    // Written before the reports go out, so that handlers see objects where this step left them.
    WriteTransforms();
    CollectReports();
    DeliverReports();
}

void Physics2D::AddBody(Rigidbody2D& body) { bodies_.Add(body, body.Depth()); }

void Physics2D::RemoveBody(Rigidbody2D& body) { bodies_.Remove(body); }

void Physics2D::AddFollower(Collider2D& collider) { followers_.Add(collider); }

void Physics2D::RemoveFollower(Collider2D& collider) { followers_.Remove(collider); }

void Physics2D::QueueForces(Rigidbody2D& body) {
    // The flag keeps a body from entering the list twice, however many forces it gets between
    // steps.
    if (body.forcesQueued_) return;
    body.forcesQueued_ = true;
    forced_.push_back(&body);
}

void Physics2D::DropQueuedForces(Rigidbody2D& body) {
    if (!body.forcesQueued_) return;
    body.forcesQueued_ = false;
    // The list holds plain pointers, so a body that goes away must be taken out or the next step
    // would use it.
    std::erase(forced_, &body);
}

void Physics2D::WakeAround(b2Body& body) {
    WakeDynamicBodies wake;
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        // A chain shape has one child per edge, each with its own box; other shapes have one. Only
        // boxes are compared, so a body that is near but not touching may be woken too.
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            fixture->GetShape()->ComputeAABB(&box, body.GetTransform(), child);
            world_->QueryAABB(&wake, box);
        }
    }
}

void Physics2D::ForgetSuspended(const Collider2D& collider) {
    std::erase_if(suspended_, [&](const Touch& touch) {
        if (touch.a != &collider && touch.b != &collider) return false;
        // The end record takes the attached bodies as they are now, so this must run while the
        // collider still has its body.
        departed_.push_back(EndOf(touch));
        return true;
    });
}

void Physics2D::OnBeginContact(b2Contact& contact) {
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    // One sensor is enough to make the contact a trigger for both sides.
    const bool trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    const HookMask hooks = trigger ? kTriggerHooks : kCollisionHooks;
    // Asked only as a contact begins: one that nobody listens to at that moment is not tracked,
    // and its end is then ignored too.
    if (!a->ListensTo(hooks) && !b->ListensTo(hooks)) return;

    for (std::size_t i = 0; i < suspended_.size(); ++i) {
        Touch& resumed = suspended_[i];
        if (resumed.trigger != trigger || !SamePair(resumed.a, resumed.b, a, b)) continue;
        // The new contact may have the colliders the other way round. Points and velocity are read
        // in the contact's order, so a and b must follow it or the signs would be wrong.
        resumed.a = a;
        resumed.b = b;
        resumed.contact = &contact;
        // Makes the next report a stay and not a second begin. The serial and the announced flag
        // carry over from before the rebuild.
        resumed.fresh = false;
        touches_.push_back(resumed);
        // Order does not matter in this list, so the last entry fills the gap.
        suspended_[i] = suspended_.back();
        suspended_.pop_back();
        return;
    }

    Touch touch;
    touch.a = a;
    touch.b = b;
    touch.contact = &contact;
    // Reports name a touch by serial and not by address, because entries change place as others
    // are removed.
    touch.serial = nextSerial_++;
    touch.trigger = trigger;
    // Points and velocity are taken now, since the rest of the step may change them before the
    // reports are built.
    touch.pointCount = ReadPoints(contact, touch.points);
    touch.relativeVelocity = RelativeVelocity(contact);
    touches_.push_back(touch);
}

void Physics2D::OnEndContact(b2Contact& contact) {
    auto found =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.contact == &contact; });
    // Not found means that nobody listened when the contact began.
    if (found == touches_.end()) return;
    // Copied first, because the last entry is about to overwrite this place.
    Touch touch = *found;
    *found = touches_.back();
    touches_.pop_back();
    if (rebuilding_ > 0) {
        // Box2D gives up the contact after this callback, so the pointer must not be kept;
        // OnBeginContact sets the new one if the pair meets again.
        touch.contact = nullptr;
        suspended_.push_back(touch);
        return;
    }
    (stepping_ ? ended_ : departed_).push_back(EndOf(touch));
}

Physics2D::Ended Physics2D::EndOf(const Touch& touch) {
    // Refs and not pointers, since a collider or body may be gone by the time the reports are
    // collected.
    return {Ref<Collider2D>(touch.a),
            Ref<Collider2D>(touch.b),
            Ref<Rigidbody2D>(touch.a->attachedRigidbody()),
            Ref<Rigidbody2D>(touch.b->attachedRigidbody()),
            touch.trigger,
            touch.announced};
}

void Physics2D::ApplyQueuedForces() {
    for (Rigidbody2D* body : forced_) {
        body->forcesQueued_ = false;
        body->ApplyQueuedForces();
    }
    forced_.clear();
}

void Physics2D::FollowTransforms() {
    for (Rigidbody2D* body : bodies_) {
        if (body->gameObject().TransformVersion() != body->syncedVersion_) body->Teleport();
    }
    for (Collider2D* collider : followers_) collider->FollowObject();
}

void Physics2D::WriteTransforms() {
    // A child written before its parent would be carried off again when the parent's transform is
    // set.
    bodies_.KeepParentsFirst();
    for (Rigidbody2D* body : bodies_) {
        const b2Body& b = *body->body_;
        // Kinematic bodies are written back too, since their velocity moves them.
        if (b.IsAwake() && b.GetType() != b2_staticBody) body->WriteTransform();
    }
}

void Physics2D::CollectReports() {
    reports_.clear();
    auto addEnd = [this](const Ended& ended) {
        Collider2D* a = ended.a.Get();
        Collider2D* b = ended.b.Get();
        // Ends are dropped if their begin was never delivered or if either collider no longer
        // exists. A missing body is no obstacle: the report then carries null for it.
        if (!ended.announced || !a || !b) return;
        Report report;
        report.kind = ReportKind::End;
        report.trigger = ended.trigger;
        report.a = a;
        report.b = b;
        report.bodyA = ended.bodyA.Get();
        report.bodyB = ended.bodyB.Get();
        reports_.push_back(report);
    };
    for (const Ended& ended : departed_) addEnd(ended);
    // Emptied before any handler runs, so ends caused by handlers gather here for the next step.
    departed_.clear();

    // Goes through the touches separately from the stays, so that all begins of a step come before
    // its first stay.
    for (const Touch& touch : touches_) {
        if (!touch.fresh) continue;
        reports_.push_back({ReportKind::Begin, touch.trigger, touch.a, touch.b, touch.a->attachedRigidbody(),
                            touch.b->attachedRigidbody(), touch.serial, touch.points, touch.pointCount,
                            touch.relativeVelocity});
    }
    for (Touch& touch : touches_) {
        if (touch.fresh) {
            // Cleared only in this second pass, as the first one relies on it: a contact that
            // begins in step 5 reports a begin in step 5 and its first stay in step 6.
            touch.fresh = false;
            continue;
        }
        Report report{ReportKind::Stay,
                      touch.trigger,
                      touch.a,
                      touch.b,
                      touch.a->attachedRigidbody(),
                      touch.b->attachedRigidbody(),
                      touch.serial,
                      {},
                      0,
                      {}};
        // Stays read the live contact, so they show the points and velocity after this step.
        // Touches in this list have a contact; only suspended ones lack it.
        report.pointCount = ReadPoints(*touch.contact, report.points);
        report.relativeVelocity = RelativeVelocity(*touch.contact);
        reports_.push_back(report);
    }

    // Suspended pairs that did not touch again in this step have ended.
    for (const Touch& touch : suspended_) addEnd(EndOf(touch));
    suspended_.clear();
    for (const Ended& ended : ended_) addEnd(ended);
    ended_.clear();
}

// The result is null once the contact has ended, and otherwise holds only until touches_ next
// changes.
Physics2D::Touch* Physics2D::FindTouch(std::uint32_t serial) {
    for (Touch& touch : touches_) {
        if (touch.serial == serial) return &touch;
    }
    return nullptr;
}

void Physics2D::DeliverReports() {
    // Handlers may end contacts (by disabling colliders) but free nothing: the reports stay valid.
    for (std::size_t i = 0; i < reports_.size(); ++i) Deliver(reports_[i]);
}

// Both colliders hear a report, even when a handler of the first makes the second leave the world.
// A begin or stay whose contact ended before its turn is dropped, and so is the end of a contact
// whose begin was never heard.
void Physics2D::Deliver(const Report& report) {
    if (report.kind != ReportKind::End) {
        Touch* touch = FindTouch(report.serial);
        if (!touch) return;
        // Set before the handlers run: if one of them ends the contact, the flag is copied into
        // the end record and that end is reported later.
        touch->announced = true;
    }
    const Hook hook = HookFor(report.trigger, static_cast<int>(report.kind));
    Rigidbody2D* const bodyA = report.bodyA;
    Rigidbody2D* const bodyB = report.bodyB;
    auto deliverTo = [&](Collider2D& own, Rigidbody2D* body, Collider2D& other, Rigidbody2D* otherBody,
                         bool isFirst) {
        GameObject& object = own.gameObject();
        // Null when there is no body or it sits on the collider's own object, which would
        // otherwise hear the report twice. For a collider on a child object, the child hears first
        // and then the body's object.
        GameObject* bodyObject = body && &body->gameObject() != &object ? &body->gameObject() : nullptr;
        if (report.trigger) {
            auto call = [&](Component& component) {
                if (hook == kHookTriggerEnter2D)
                    component.OnTriggerEnter2D(other);
                else if (hook == kHookTriggerStay2D)
                    component.OnTriggerStay2D(other);
                else
                    component.OnTriggerExit2D(other);
            };
            CallHook(object, hook, call);
            if (bodyObject) CallHook(*bodyObject, hook, call);
            return;
        }
        Collision2D collision;
        // From the receiver's side, collider is the one it met and otherCollider is its own.
        collision.collider = Ref<Collider2D>(&other);
        collision.otherCollider = Ref<Collider2D>(&own);
        collision.gameObject = Ref<GameObject>(&other.gameObject());
        collision.rigidbody = Ref<Rigidbody2D>(otherBody);
        // End reports carry no points, so the count is zero and the loop below does nothing.
        collision.contactCount = report.pointCount;
        const float sign = isFirst ? 1.0f : -1.0f;
        for (int i = 0; i < report.pointCount; ++i) {
            collision.contacts[i] = report.points[i];
            // Each side gets the normal that points at itself: (0, -1) for the first collider
            // becomes (0, 1) for the second. Position and separation are the same for both.
            collision.contacts[i].normal = report.points[i].normal * sign;
        }
        // Gives each side the other's velocity relative to its own: (0, -3) for the first is (0,
        // 3) for the second.
        collision.relativeVelocity = report.relativeVelocity * sign;
        auto call = [&](Component& component) {
            if (hook == kHookCollisionBegin2D)
                component.OnCollisionBegin2D(collision);
            else if (hook == kHookCollisionStay2D)
                component.OnCollisionStay2D(collision);
            else
                component.OnCollisionEnd2D(collision);
        };
        CallHook(object, hook, call);
        if (bodyObject) CallHook(*bodyObject, hook, call);
    };
    deliverTo(*report.a, bodyA, *report.b, bodyB, true);
    deliverTo(*report.b, bodyB, *report.a, bodyA, false);
}

}  // namespace engine
