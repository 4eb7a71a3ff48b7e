// The cricket's headless pace once its first ball is bowled: the physics steps every 0.001 s from
// then on (the slow motion's period outlives it), so this is the pack's heaviest steady physics.
// Beside it, the cost of one such step of the cricket's world through the engine and through Bullet
// alone.

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "engine/physics/colliders3d.h"
#include "engine/physics/physics3d.h"
#include "engine/physics/rigidbody3d.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSlowMotionPeriod = 0.001f;

void CallOnce(engine::Engine& engine, std::string_view operation) {
    const engine::SceneRegistry::Operation* call = engine.registry().FindOperation(operation);
    for (engine::GameObject* object : engine.activeScene()->objects()) {
        for (const auto& component : object->components()) {
            if ((*call)(*component, std::nullopt)) return;
        }
    }
}

// A match's six balls (the bowler throws every 3 s from 2 s on), timed from the first ball to the
// sixth's end: how many seconds of play one second of work gives.
void CricketAfterFirstBall(benchmark::State& state) {
    constexpr int kFramesToFirstBall = 125;
    constexpr int kFramesOfSixBalls = 16 * 60;
    engine::SceneRegistry registry;
    app::RegisterPack(registry);
    engine::Engine engine(registry);
    engine::InterfaceEvents interface;
    engine.SetInterfaceHandler(&interface);
    engine.random().Seed(1);
    double playedSeconds = 0.0;
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.LoadSceneNow("cricket");
        engine.RunFrame(kFrame);
        CallOnce(engine, "gameManager.PlayGame");
        for (int frame = 0; frame < kFramesToFirstBall; ++frame) engine.RunFrame(kFrame);
        const long stepsBefore = engine.time().stepCount;
        state.ResumeTiming();
        for (int frame = 0; frame < kFramesOfSixBalls; ++frame) engine.RunFrame(kFrame);
        playedSeconds += kFramesOfSixBalls * kFrame;
        steps += engine.time().stepCount - stepsBefore;
    }
    state.counters["real_time_multiple"] = benchmark::Counter(playedSeconds, benchmark::Counter::kIsRate);
    state.counters["steps_per_frame"] =
        static_cast<double>(steps) / (static_cast<double>(state.iterations()) * kFramesOfSixBalls);
}

// The cricket's world as the first ball leaves the bowler's hand: every collider of the scene (the
// ground, the stumps, the triggers of the pitch, the bat, the wicket and the boundary) and the ball,
// with its velocity.
struct ColliderCopy {
    std::string name;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 size;
    bool trigger = false;
    float friction = 0.0f;
    float bounciness = 0.0f;
};
struct BallCopy {
    engine::Vector3 position;
    engine::Vector3 velocity;
    float radius = 0.0f;
    float mass = 0.0f;
    float friction = 0.0f;
    float bounciness = 0.0f;
};
struct CricketWorld {
    std::vector<ColliderCopy> colliders;
    BallCopy ball;
};

CricketWorld CopyCricketWorld() {
    engine::SceneRegistry registry;
    app::RegisterPack(registry);
    engine::Engine engine(registry);
    engine::InterfaceEvents interface;
    engine.SetInterfaceHandler(&interface);
    engine.random().Seed(1);
    engine.LoadSceneNow("cricket");
    engine.RunFrame(kFrame);
    CallOnce(engine, "gameManager.PlayGame");
    CricketWorld world;
    bool ballFound = false;
    while (!ballFound) {
        engine.RunFrame(kFrame);
        for (engine::GameObject* object : engine.activeScene()->objects()) {
            auto* body = object->GetComponent<engine::Rigidbody3D>();
            auto* sphere = object->GetComponent<engine::SphereCollider3D>();
            if (!body || !sphere || !object->ActiveInHierarchy() || body->velocity().SqrMagnitude() == 0.0f)
                continue;
            world.ball = {object->position(), body->velocity(),   sphere->radius(),
                          body->mass(),       sphere->friction(), sphere->bounciness()};
            ballFound = true;
        }
    }
    for (engine::GameObject* object : engine.activeScene()->objects()) {
        if (!object->ActiveInHierarchy()) continue;
        for (engine::BoxCollider3D* box : object->GetComponents<engine::BoxCollider3D>()) {
            if (!box->InSimulation() || box->attachedRigidbody()) continue;
            const engine::Quaternion rotation = object->rotation();
            const engine::Vector3 scale = object->lossyScale();
            world.colliders.push_back(
                {object->name(), object->position() + rotation * engine::Vector3::Scale(box->center(), scale),
                 rotation, engine::Vector3::Scale(box->size(), scale), box->isTrigger(), box->friction(),
                 box->bounciness()});
        }
    }
    return world;
}

// Hears the triggers, as the cricket's contact scripts and the ball's flight do.
class TriggerCount : public engine::Component {
public:
    void OnTriggerEnter3D(const engine::Collider3D&) override { ++entered; }
    int entered = 0;
};

class EngineCricket {
public:
    explicit EngineCricket(const CricketWorld& world) {
        registry_.Add("world", [&world](engine::Scene& scene) {
            for (const ColliderCopy& copy : world.colliders) {
                engine::GameObject& object = scene.CreateObject(copy.name);
                object.SetPosition(copy.position);
                object.SetRotation(copy.rotation);
                auto& box = object.AddComponent<engine::BoxCollider3D>();
                box.SetSize(copy.size);
                box.SetTrigger(copy.trigger);
                box.SetFriction(copy.friction);
                box.SetBounciness(copy.bounciness);
                if (copy.trigger) object.AddComponent<TriggerCount>();
            }
            engine::GameObject& ball = scene.CreateObject("ball");
            ball.SetPosition(world.ball.position);
            auto& body = ball.AddComponent<engine::Rigidbody3D>();
            body.SetMass(world.ball.mass);
            body.SetVelocity(world.ball.velocity);
            auto& sphere = ball.AddComponent<engine::SphereCollider3D>();
            sphere.SetRadius(world.ball.radius);
            sphere.SetFriction(world.ball.friction);
            sphere.SetBounciness(world.ball.bounciness);
            ball.AddComponent<TriggerCount>();
        });
        engine_ = std::make_unique<engine::Engine>(registry_);
        engine_->time().fixedDeltaTime = kSlowMotionPeriod;
        engine_->LoadSceneNow("world");
    }
    long Frame() {
        const long before = engine_->time().stepCount;
        engine_->RunFrame(kFrame);
        return engine_->time().stepCount - before;
    }

private:
    engine::SceneRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
};

// The same world in Bullet alone, set up as the engine sets up its own: the colliders static
// objects, triggers without contact response, the kinds of objects meeting as the engine's groups and
// masks let them, the ball's angular drag as the engine turns it into damping, a sphere meeting a box
// through the same test, and the broadphase predicting motion as far.
class RawCricket {
public:
    explicit RawCricket(const CricketWorld& world) {
        boxSphere_.m_swapped = true;
        dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
        dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
        broadphase_.setVelocityPrediction(kEngineBroadphasePrediction);
        world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world_.setForceUpdateAllAabbs(false);
        world_.getSolverInfo().m_numIterations = engine::Physics3D::kSolverIterations;
        for (const ColliderCopy& copy : world.colliders) {
            auto shape = std::make_unique<btBoxShape>(Bt(copy.size) * 0.5f);
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setFriction(copy.friction);
            object->setRestitution(copy.bounciness);
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            if (copy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            object->setCollisionFlags(flags);
            const engine::Quaternion q = copy.rotation;
            object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(copy.position)));
            // The engine's groups: static colliders meet moving ones, static triggers kinematic ones too.
            const int group = copy.trigger ? 8 : 2;
            const int mask = copy.trigger ? (1 | 4 | 16) : (1 | 16);
            world_.addCollisionObject(object.get(), group, mask);
            object->forceActivationState(ISLAND_SLEEPING);
            shapes_.push_back(std::move(shape));
            objects_.push_back(std::move(object));
        }
        ball_ = std::make_unique<btSphereShape>(world.ball.radius);
        btVector3 inertia;
        ball_->calculateLocalInertia(world.ball.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(world.ball.mass, nullptr, ball_.get(), inertia);
        info.m_startWorldTransform.setOrigin(Bt(world.ball.position));
        info.m_friction = world.ball.friction;
        info.m_restitution = world.ball.bounciness;
        body_ = std::make_unique<btRigidBody>(info);
        body_->setLinearVelocity(Bt(world.ball.velocity));
        const float angular =
            1.0f - std::pow(1.0f / (1.0f + kAngularDrag * kSlowMotionPeriod), 1.0f / kSlowMotionPeriod);
        body_->setDamping(0.0f, angular);
        world_.addRigidBody(body_.get(), 1, -1);
    }
    RawCricket(const RawCricket&) = delete;
    RawCricket& operator=(const RawCricket&) = delete;
    ~RawCricket() {
        world_.removeRigidBody(body_.get());
        for (auto& object : objects_) world_.removeCollisionObject(object.get());
    }
    void Step() { world_.stepSimulation(kSlowMotionPeriod, 0); }

private:
    static constexpr float kEngineBroadphasePrediction = 2.0f;
    static constexpr float kAngularDrag = 0.05f;
    static btVector3 Bt(engine::Vector3 v) { return {v.x, v.y, v.z}; }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::unique_ptr<btCollisionShape> ball_;
    std::unique_ptr<btRigidBody> body_;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The first ball's world stepped at the slow motion's period through the engine and through Bullet
// alone, a frame's steps at a time on each side in turn, for the 3 s of a delivery. The counter
// "ratio" is the engine's time per step over Bullet's.
void CricketStepBesideBullet(benchmark::State& state) {
    const CricketWorld world = CopyCricketWorld();
    constexpr int kFramesOfADelivery = 3 * 60;
    double engineTotal = 0.0;
    double rawTotal = 0.0;
    long steps = 0;
    for (auto _ : state) {
        EngineCricket withEngine(world);
        RawCricket raw(world);
        double engineTime = 0.0;
        for (int frame = 0; frame < kFramesOfADelivery; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            const long frameSteps = withEngine.Frame();
            const auto middle = std::chrono::steady_clock::now();
            for (long step = 0; step < frameSteps; ++step) raw.Step();
            const auto end = std::chrono::steady_clock::now();
            engineTime += Seconds(middle - start);
            rawTotal += Seconds(end - middle);
            steps += frameSteps;
        }
        engineTotal += engineTime;
        state.SetIterationTime(engineTime);
    }
    state.counters["engine_ns_per_step"] = engineTotal / static_cast<double>(steps) * 1e9;
    state.counters["raw_ns_per_step"] = rawTotal / static_cast<double>(steps) * 1e9;
    state.counters["ratio"] = engineTotal / rawTotal;
}

}  // namespace

BENCHMARK(CricketAfterFirstBall)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(CricketStepBesideBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
