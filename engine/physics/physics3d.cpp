#include "engine/physics/physics3d.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <LinearMath/btQuickprof.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/layered_broadphase.h"
#include "engine/physics/rigidbody3d.h"

namespace engine {

namespace {

constexpr HookMask kCollisionHooks = kHookCollisionBegin3D | kHookCollisionStay3D | kHookCollisionEnd3D;
constexpr HookMask kTriggerHooks = kHookTriggerEnter3D | kHookTriggerStay3D | kHookTriggerExit3D;

// Manifold points this close count as touching, like a contact offset.
constexpr float kTouchDistance = 0.01f;

Hook HookFor(bool trigger, int kind) {
    static constexpr Hook kTrigger[] = {kHookTriggerEnter3D, kHookTriggerStay3D, kHookTriggerExit3D};
    static constexpr Hook kCollision[] = {kHookCollisionBegin3D, kHookCollisionStay3D, kHookCollisionEnd3D};
    return trigger ? kTrigger[kind] : kCollision[kind];
}

// Each collider's shape points back to its collider; a body's compound holds its solid colliders'.
Collider3D* ColliderAt(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<Collider3D*>(shape->getUserPointer());
}

bool PairBefore(const Collider3D* a1, const Collider3D* b1, bool t1, const Collider3D* a2,
                const Collider3D* b2, bool t2) {
    std::less<const Collider3D*> less;
    if (a1 != a2) return less(a1, a2);
    if (b1 != b2) return less(b1, b2);
    return t1 < t2;
}

// The kinds of objects that meet (the groups and masks), and then their layers, which each
// collision object keeps as its user index.
class LayerFilter3D : public btOverlapFilterCallback {
public:
    explicit LayerFilter3D(const LayerMatrix& layers) : layers_(layers) {}

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const bool kindsMeet = (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
                               (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
        if (!kindsMeet) return false;
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        return layers_.Collide(objectA->getUserIndex(), objectB->getUserIndex());
    }

private:
    const LayerMatrix& layers_;
};

// Bullet times every stage of its step for its own profiler, reading the clock twice a stage; the
// pack never reads those timings.
void EnterNoProfileZone(const char*) {}
void LeaveNoProfileZone() {}

// A moving body's box in the broadphase reaches its own size ahead along its motion: a body that
// walks or flies steadily goes back into the tree every few steps rather than every step, and each
// time it does, every box it overlaps is visited (many, in a crowd that stands in one another).
constexpr float kBroadphasePrediction = 2.0f;

// Bullet's damping of a velocity over a step, (1 - damping) to the power of the step, worked out
// once for the many bodies that share a damping (a crowd) rather than once for each.
class DampingOverStep {
public:
    btScalar Of(btScalar damping, btScalar timeStep) {
        if (damping != damping_ || timeStep != timeStep_) {
            damping_ = damping;
            timeStep_ = timeStep;
            factor_ = btPow(btScalar(1) - damping, timeStep);
        }
        return factor_;
    }

private:
    btScalar damping_ = -1;
    btScalar timeStep_ = -1;
    btScalar factor_ = 1;
};

// Bullet's world, which leaves sleeping bodies alone before the solver as it does after it: their
// velocities are zero, so damping them and predicting their motion would leave them as they are.
// The damping is Bullet's own (no body has its additional damping), with the power shared.
//
// A body that does not turn (a crowd's upright walkers) moves along its velocity with its basis as
// it is: Bullet would turn its basis into a quaternion and back, to turn it by nothing, and work its
// inertia out again for the same basis.
class World3D : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            if (body.isStaticOrKinematicObject() || body.getActivationState() == ISLAND_SLEEPING) continue;
            body.setLinearVelocity(body.getLinearVelocity() * linear_.Of(body.getLinearDamping(), timeStep));
            body.setAngularVelocity(body.getAngularVelocity() *
                                    angular_.Of(body.getAngularDamping(), timeStep));
            if (body.getAngularVelocity().isZero()) {
                btTransform& predicted = body.getInterpolationWorldTransform();
                predicted = body.getWorldTransform();
                predicted.getOrigin() += body.getLinearVelocity() * timeStep;
            } else {
                body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
            }
        }
    }

    // Without a body that sweeps its motion (none of the engine's does), Bullet's look for contacts
    // ahead of fast bodies finds none, though it predicts every awake body's motion to know.
    void createPredictiveContacts(btScalar timeStep) override {
        sweeps_ = false;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            body.setHitFraction(1);
            sweeps_ = sweeps_ || body.getCcdSquareMotionThreshold() != 0;
        }
        if (sweeps_) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        } else {
            releasePredictiveContacts();
        }
    }

    void integrateTransforms(btScalar timeStep) override {
        if (sweeps_ || m_applySpeculativeContactRestitution) {
            btDiscreteDynamicsWorld::integrateTransforms(timeStep);
            return;
        }
        btTransform predicted;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            body.setHitFraction(1);
            if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
            if (body.getAngularVelocity().isZero()) {
                MoveWithoutTurning(body, timeStep);
            } else {
                body.predictIntegratedTransform(timeStep, predicted);
                body.proceedToTransform(predicted);
            }
        }
    }

private:
    // What proceedToTransform does, for a basis that stays as it is.
    static void MoveWithoutTurning(btRigidBody& body, btScalar timeStep) {
        btTransform& transform = body.getWorldTransform();
        transform.getOrigin() += body.getLinearVelocity() * timeStep;
        body.setInterpolationWorldTransform(transform);
        body.setInterpolationLinearVelocity(body.getLinearVelocity());
        body.setInterpolationAngularVelocity(body.getAngularVelocity());
    }

    bool sweeps_ = false;  // some body sweeps its motion: Bullet's own integration, with its sweeps
    DampingOverStep linear_;
    DampingOverStep angular_;
};

// Bullet's default pools of 4,096 manifolds and 4,096 collision algorithms take some 4 MB, allocated
// at every scene load; a pool that runs out falls back to the heap, so a large crowd still works.
constexpr int kPoolSize = 512;

std::unique_ptr<btDefaultCollisionConfiguration> MakeConfiguration() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

template <class Call>
void CallHook(GameObject& object, Hook hook, const Call& call) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component.HasHook(hook) && component.IsActiveAndEnabled()) call(component);
    }
}

}  // namespace

Physics3D::Physics3D(Scene& scene)
    : scene_(&scene),
      configuration_(MakeConfiguration()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<LayeredBroadphase>(layers_, kBroadphasePrediction)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<World3D>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                       configuration_.get())),
      emptyShape_(std::make_unique<btEmptyShape>()) {
    btSetCustomEnterProfileZoneFunc(&EnterNoProfileZone);
    btSetCustomLeaveProfileZoneFunc(&LeaveNoProfileZone);
    // A sphere meets a box through a test of its own, not the general one for any two convex shapes
    // (a ball against a bat, a wall or a trigger box, many times a step).
    sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders update their boxes themselves when code moves them.
    world_->setForceUpdateAllAabbs(false);
    world_->getSolverInfo().m_numIterations = kSolverIterations;
}

Physics3D::~Physics3D() = default;

void Physics3D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!layers_.Set(layerA, layerB, !ignore)) return;
    if (!layerFilter_) {
        layerFilter_ = std::make_unique<LayerFilter3D>(layers_);
        world_->getPairCache()->setOverlapFilterCallback(layerFilter_.get());
    }
    btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) Refilter(*objects[i], objects[i]->getUserIndex());
}

void Physics3D::OnLayerChanged(GameObject& object) {
    if (auto* body = object.GetComponent<Rigidbody3D>(); body && body->inWorld_)
        Refilter(*body->body_, object.layer());
    for (Collider3D* collider : object.GetComponents<Collider3D>()) {
        if (collider->object_) Refilter(*collider->object_, object.layer());
    }
}

void Physics3D::Refilter(btCollisionObject& object, int layer) {
    object.setUserIndex(layer);
    if (object.getBroadphaseHandle()) world_->refreshBroadphaseProxy(&object);
}

Vector3 Physics3D::Gravity() const { return FromBt(world_->getGravity()); }

void Physics3D::SetGravity(Vector3 gravity) {
    world_->setGravity(ToBt(gravity));
    for (Rigidbody3D* body : bodies_) body->ApplyFlags();
}

void Physics3D::Step(float period) {
    if (period != period_) UpdateDamping(period);
    FollowTransforms();
    RebuildDirtyBodies();
    ApplyQueuedWork();
    // A world where everything rests would step to no effect: its pairs carry over as they are.
    if (AnythingAwake()) world_->stepSimulation(period, 0);
    WriteTransforms();
    CollectPairs();
    CompareWithLastStep();
    DeliverReports();
}

bool Physics3D::AnythingAwake() const {
    const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        if (objects[i]->isActive()) return true;
    }
    return false;
}

void Physics3D::AddBody(Rigidbody3D& body) { bodies_.Add(body, body.Depth()); }

void Physics3D::RemoveBody(Rigidbody3D& body) { bodies_.Remove(body); }

void Physics3D::AddFollower(Collider3D& collider) { followers_.Add(collider); }

void Physics3D::RemoveFollower(Collider3D& collider) { followers_.Remove(collider); }

void Physics3D::QueueWork(Rigidbody3D& body) {
    if (body.queued_) return;
    body.queued_ = true;
    queued_.push_back(&body);
}

void Physics3D::DropQueuedWork(Rigidbody3D& body) {
    if (!body.queued_) return;
    body.queued_ = false;
    std::erase(queued_, &body);
}

void Physics3D::MarkDirty(Rigidbody3D& body) {
    if (body.dirty_) return;
    body.dirty_ = true;
    dirty_.push_back(&body);
}

void Physics3D::DropDirty(Rigidbody3D& body) {
    if (!body.dirty_) return;
    body.dirty_ = false;
    std::erase(dirty_, &body);
}

void Physics3D::ForgetPairs(const Collider3D& collider) {
    std::erase_if(touching_, [&](const Pair& pair) {
        if (pair.a != &collider && pair.b != &collider) return false;
        if (pair.announced) {
            departed_.push_back({Ref<Collider3D>(pair.a), Ref<Collider3D>(pair.b),
                                 Ref<Rigidbody3D>(pair.a->attachedRigidbody()),
                                 Ref<Rigidbody3D>(pair.b->attachedRigidbody()), pair.trigger});
        }
        return true;
    });
}

void Physics3D::UpdateDamping(float period) {
    period_ = period;
    for (Rigidbody3D* body : bodies_) body->ApplyDamping(period);
}

void Physics3D::FollowTransforms() {
    for (Rigidbody3D* body : bodies_) {
        if (body->gameObject().TransformVersion() != body->syncedVersion_) body->Teleport();
    }
    for (Collider3D* collider : followers_) collider->FollowObject();
}

void Physics3D::RebuildDirtyBodies() {
    for (Rigidbody3D* body : dirty_) {
        body->dirty_ = false;
        body->Rebuild();
    }
    dirty_.clear();
}

void Physics3D::ApplyQueuedWork() {
    for (Rigidbody3D* body : queued_) {
        body->queued_ = false;
        body->ApplyQueuedWork();
    }
    queued_.clear();
}

void Physics3D::WriteTransforms() {
    bodies_.KeepParentsFirst();
    for (Rigidbody3D* body : bodies_) {
        const btRigidBody& b = *body->body_;
        if (!b.isActive()) continue;
        if (b.isKinematicObject()) {
            if (body->swept_) body->WriteTransform(true);
            continue;
        }
        // A body that did not turn in the step kept its basis as it was, and its object's rotation.
        const bool turned = !b.getAngularVelocity().isZero();
        body->ClampAngularVelocity();
        body->WriteTransform(turned);
    }
}

void Physics3D::CollectPairs() {
    found_.clear();
    const HookMask heard = scene_->HeardHooks();
    if ((heard & (kCollisionHooks | kTriggerHooks)) == 0) return;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
        const int points = manifold.getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& first = *manifold.getBody0();
        const btCollisionObject& second = *manifold.getBody1();
        // Bullet left it as it was: its pairs are carried over from the last step.
        if (!first.isActive() && !second.isActive()) continue;
        const bool trigger = !first.hasContactResponse() || !second.hasContactResponse();
        const HookMask hooks = trigger ? kTriggerHooks : kCollisionHooks;
        if ((heard & hooks) == 0) continue;
        const bool compound = first.getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE ||
                              second.getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
        if (!compound) {
            const Collider3D* a = ColliderAt(first, -1);
            const Collider3D* b = ColliderAt(second, -1);
            if (!a || !b || (!a->ListensTo(hooks) && !b->ListensTo(hooks))) continue;
        }
        const std::size_t start = found_.size();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            if (point.getDistance() > kTouchDistance) continue;
            Collider3D* a = ColliderAt(first, point.m_index0);
            Collider3D* b = ColliderAt(second, point.m_index1);
            if (!a || !b || a == b) continue;
            if (compound && !a->ListensTo(hooks) && !b->ListensTo(hooks)) continue;
            AddPoint(a, b, trigger, point, start);
        }
    }
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) {
        return PairBefore(x.a, x.b, x.trigger, y.a, y.b, y.trigger);
    });
}

// Adds a manifold point of the colliders (first on the manifold's first object) to their pair.
void Physics3D::AddPoint(Collider3D* first, Collider3D* second, bool trigger, const btManifoldPoint& point,
                         std::size_t manifoldStart) {
    const bool swapped = std::less<Collider3D*>()(second, first);
    Collider3D* a = swapped ? second : first;
    Collider3D* b = swapped ? first : second;
    Pair* pair = nullptr;
    for (std::size_t k = manifoldStart; k < found_.size() && !pair; ++k) {
        if (found_[k].a == a && found_[k].b == b) pair = &found_[k];
    }
    if (!pair) {
        found_.push_back({});
        pair = &found_.back();
        pair->a = a;
        pair->b = b;
        pair->trigger = trigger;
    }
    // The manifold's normal points from its second object towards its first.
    const Vector3 normal = FromBt(point.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
    pair->impulse += normal * point.getAppliedImpulse();
    if (pair->pointCount < static_cast<int>(pair->points.size())) {
        const btVector3 where = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
        pair->points[pair->pointCount++] = {FromBt(where), normal, point.getDistance()};
    }
}

// Both lists are sorted: a merge finds the pairs that began, went on and ended. A pair between two
// resting colliders was not looked at in this step and goes on as it was.
void Physics3D::CompareWithLastStep() {
    reports_.clear();
    endReports_.clear();
    for (const Ended& ended : departed_) {
        Collider3D* a = ended.a.Get();
        Collider3D* b = ended.b.Get();
        if (a && b)
            reports_.push_back(
                {ReportKind::End, 0, 0, a, b, ended.bodyA.Get(), ended.bodyB.Get(), ended.trigger});
    }
    departed_.clear();

    merged_.clear();
    auto lastOnly = [this](const Pair& pair) {
        if (pair.a->Resting() && pair.b->Resting()) {
            merged_.push_back(pair);
        } else if (pair.announced) {
            endReports_.push_back({ReportKind::End, 0, 0, pair.a, pair.b, pair.a->attachedRigidbody(),
                                   pair.b->attachedRigidbody(), pair.trigger});
        }
    };
    std::size_t last = 0;
    for (Pair& pair : found_) {
        while (last < touching_.size() && PairBefore(touching_[last].a, touching_[last].b,
                                                     touching_[last].trigger, pair.a, pair.b, pair.trigger)) {
            lastOnly(touching_[last++]);
        }
        const bool goesOn = last < touching_.size() && touching_[last].a == pair.a &&
                            touching_[last].b == pair.b && touching_[last].trigger == pair.trigger;
        if (goesOn) {
            pair.serial = touching_[last].serial;
            pair.announced = touching_[last].announced;
            ++last;
        } else {
            pair.serial = nextSerial_++;
            pair.announced = false;
        }
        merged_.push_back(pair);
    }
    for (; last < touching_.size(); ++last) lastOnly(touching_[last]);
    touching_.swap(merged_);

    // A pair is new until its begin has been heard.
    for (std::size_t i = 0; i < touching_.size(); ++i) {
        const Pair& pair = touching_[i];
        if (!pair.announced) reports_.push_back(ReportOn(ReportKind::Begin, i, pair));
    }
    for (std::size_t i = 0; i < touching_.size(); ++i) {
        const Pair& pair = touching_[i];
        if (pair.announced) reports_.push_back(ReportOn(ReportKind::Stay, i, pair));
    }
    reports_.insert(reports_.end(), endReports_.begin(), endReports_.end());
}

Physics3D::Report Physics3D::ReportOn(ReportKind kind, std::size_t index, const Pair& pair) {
    return {kind,
            index,
            pair.serial,
            pair.a,
            pair.b,
            pair.a->attachedRigidbody(),
            pair.b->attachedRigidbody(),
            pair.trigger};
}

Physics3D::Pair* Physics3D::FindPair(const Report& report) {
    if (report.pair < touching_.size() && touching_[report.pair].serial == report.serial)
        return &touching_[report.pair];
    for (Pair& pair : touching_) {
        if (pair.serial == report.serial) return &pair;
    }
    return nullptr;
}

void Physics3D::DeliverReports() {
    // Handlers may end pairs (by disabling colliders) but free nothing: the reports stay valid.
    for (std::size_t i = 0; i < reports_.size(); ++i) Deliver(reports_[i]);
}

// Both colliders hear a report, even when a handler of the first makes the second leave the world.
// A begin or stay whose pair ended before its turn is dropped, and so is the end of a pair whose
// begin was never heard.
void Physics3D::Deliver(const Report& report) {
    Pair pair;
    if (report.kind != ReportKind::End) {
        Pair* found = FindPair(report);
        if (!found) return;
        found->announced = true;
        pair = *found;
    }
    const Hook hook = HookFor(report.trigger, static_cast<int>(report.kind));
    Rigidbody3D* const bodyA = report.bodyA;
    Rigidbody3D* const bodyB = report.bodyB;
    auto deliverTo = [&](Collider3D& own, Rigidbody3D* body, Collider3D& other, Rigidbody3D* otherBody,
                         bool isFirst) {
        GameObject& object = own.gameObject();
        GameObject* bodyObject = body && &body->gameObject() != &object ? &body->gameObject() : nullptr;
        if (report.trigger) {
            auto call = [&](Component& component) {
                if (hook == kHookTriggerEnter3D)
                    component.OnTriggerEnter3D(other);
                else if (hook == kHookTriggerStay3D)
                    component.OnTriggerStay3D(other);
                else
                    component.OnTriggerExit3D(other);
            };
            CallHook(object, hook, call);
            if (bodyObject) CallHook(*bodyObject, hook, call);
            return;
        }
        const float sign = isFirst ? 1.0f : -1.0f;
        Collision3D collision;
        collision.collider = Ref<Collider3D>(&other);
        collision.otherCollider = Ref<Collider3D>(&own);
        collision.gameObject = Ref<GameObject>(&other.gameObject());
        collision.rigidbody = Ref<Rigidbody3D>(otherBody);
        collision.impulse = pair.impulse * sign;
        collision.contactCount = pair.pointCount;
        for (int i = 0; i < pair.pointCount; ++i) {
            collision.contacts[i] = pair.points[i];
            collision.contacts[i].normal = pair.points[i].normal * sign;
        }
        auto call = [&](Component& component) {
            if (hook == kHookCollisionBegin3D)
                component.OnCollisionBegin3D(collision);
            else if (hook == kHookCollisionStay3D)
                component.OnCollisionStay3D(collision);
            else
                component.OnCollisionEnd3D(collision);
        };
        CallHook(object, hook, call);
        if (bodyObject) CallHook(*bodyObject, hook, call);
    };
    deliverTo(*report.a, bodyA, *report.b, bodyB, true);
    deliverTo(*report.b, bodyB, *report.a, bodyA, false);
}

}  // namespace engine
