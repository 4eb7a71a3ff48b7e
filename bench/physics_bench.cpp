// The cost of the engine's physics layer over the raw libraries: the same pile of boxes dropped on
// the ground, stepped once per frame through Engine::RunFrame and through b2World / Bullet directly.
// The two sides are timed apart, in alternating blocks of steps, so that each runs with its own data
// warm in the cache. The counter "ratio" is engine time over raw time.
//
// Arguments: the number of boxes, and the steps per drop (120 steps: 2 s while the pile falls and
// settles).

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/colliders3d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics3d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/rigidbody3d.h"

namespace {

using Clock = std::chrono::steady_clock;

// Serves both as the frame time passed to RunFrame and as the physics step of both sides, so a
// frame and a raw step cover the same game time.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBox = 0.5f;
// Wider than kBox by 0.1, so neighbouring boxes start apart and touch only once they fall.
constexpr float kSpacing = 0.6f;
// The engine's defaults, which the raw worlds copy.
constexpr float kAngularDrag = 0.05f;
constexpr float kFriction2D = 0.4f;
constexpr float kFriction3D = 0.6f;

// The count's square root (layers 2) or cube root (layers 3), rounded up so that a full square or
// cube holds every box: 100 boxes give 10 in 2D, and 4.64 rounds up to 5 in 3D. The pile builders
// double the result, which makes the pile wider and lower: 100 boxes in 2D stand in 20 columns and
// 5 rows.
int Columns(int count, int layers) {
    return static_cast<int>(std::ceil(std::pow(static_cast<double>(count), 1.0 / layers)));
}

// The place of box i of a pile: columns across x (and z in 3D), rows upwards.
engine::Vector3 PilePlace(int i, int columns, bool threeD) {
    // With 20 columns in 2D, box 45 gets x = 5 and y = 2, so it starts at (-3, 2.2). In 3D a row
    // must fill a whole columns-by-columns layer before y grows.
    const int perLayer = threeD ? columns * columns : columns;
    const int x = i % columns;
    const int z = threeD ? (i / columns) % columns : 0;
    const int y = i / perLayer;
    const float half = 0.5f * kSpacing * static_cast<float>(columns);
    return {static_cast<float>(x) * kSpacing - half, 1.0f + static_cast<float>(y) * kSpacing,
            threeD ? static_cast<float>(z) * kSpacing - half : 0.0f};
}

// Twice the pile's own half width plus a margin, so boxes that tumble off the sides still land on
// the ground: for 20 columns the ground reaches 14 each way, while the outermost box centre is at
// -6.
float GroundHalfWidth(int columns) { return kSpacing * static_cast<float>(columns) + 2.0f; }

// Owns an engine with one scene loaded. The registry is declared before the engine, so it is built
// first and outlives it.
class EngineRun {
public:
    EngineRun(std::function<void(engine::Scene&)> build) {
        registry_.Add("bench", std::move(build));
        engine_ = std::make_unique<engine::Engine>(registry_);
        // Set to the frame time before the scene loads, so that one Frame() is matched by one raw
        // step.
        engine_->time().fixedDeltaTime = kFrame;
        engine_->LoadSceneNow("bench");
    }
    void Frame() { engine_->RunFrame(kFrame); }

private:
    engine::SceneRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
};

// The count is captured by value because the returned builder runs later, when EngineRun loads the
// scene. RawPile2D must keep to the same column count, sizes and places, or the ratio compares
// different piles.
std::function<void(engine::Scene&)> Pile2D(int count) {
    return [count](engine::Scene& scene) {
        const int columns = Columns(count, 2) * 2;
        engine::GameObject& ground = scene.CreateObject("ground");
        // The ground is 1 thick, so its top lies at y = 0; the lowest boxes, centred at 1.0, first
        // fall 0.75.
        ground.SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider2D>().SetSize({2 * GroundHalfWidth(columns), 1});
        for (int i = 0; i < count; ++i) {
            engine::GameObject& box = scene.CreateObject("box");
            box.SetPosition(PilePlace(i, columns, false));
            box.AddComponent<engine::Rigidbody2D>();
            box.AddComponent<engine::BoxCollider2D>().SetSize({kBox, kBox});
        }
    };
}

std::unique_ptr<b2World> RawPile2D(int count) {
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    const int columns = Columns(count, 2) * 2;
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -0.5f);
    b2PolygonShape groundShape;
    // Box2D takes half extents here, where the engine's SetSize takes full ones.
    groundShape.SetAsBox(GroundHalfWidth(columns), 0.5f);
    b2FixtureDef groundFixture;
    groundFixture.shape = &groundShape;
    groundFixture.friction = kFriction2D;
    world->CreateBody(&groundDef)->CreateFixture(&groundFixture);
    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f * kBox, 0.5f * kBox);
    b2FixtureDef boxFixture;
    boxFixture.shape = &boxShape;
    boxFixture.density = 1.0f;
    boxFixture.friction = kFriction2D;
    // CreateFixture clones the shape, so one local shape and fixture definition serve all the
    // boxes and can go when the function returns.
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 p = PilePlace(i, columns, false);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.x, p.y);
        def.angularDamping = kAngularDrag;
        world->CreateBody(&def)->CreateFixture(&boxFixture);
    }
    return world;
}

std::function<void(engine::Scene&)> Pile3D(int count) {
    return [count](engine::Scene& scene) {
        const int columns = Columns(count, 3) * 2;
        engine::GameObject& ground = scene.CreateObject("ground");
        ground.SetPosition({0, -0.5f, 0});
        const float width = 2 * GroundHalfWidth(columns);
        ground.AddComponent<engine::BoxCollider3D>().SetSize({width, 1, width});
        for (int i = 0; i < count; ++i) {
            engine::GameObject& box = scene.CreateObject("box");
            box.SetPosition(PilePlace(i, columns, true));
            box.AddComponent<engine::Rigidbody3D>();
            box.AddComponent<engine::BoxCollider3D>().SetSize({kBox, kBox, kBox});
        }
    };
}

// A Bullet world set up as the engine sets up its own: the broadphase predicting motion as far, a
// sphere meeting a box through the same test, and as many solver passes.
struct RawWorld3D {
    // Written out by hand, unlike the solver passes, which are read from engine::Physics3D; a
    // change to the engine's value has to be repeated here.
    static constexpr float kEngineBroadphasePrediction = 2.0f;

    // Declaration order matters: the world is built after the parts it points to, and the bodies
    // are destroyed before the shapes they use.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    RawWorld3D() {
        // The dispatcher looks up a pair by the order of its types, so box-sphere needs its own
        // entry, marked as swapped so that the algorithm knows the sphere comes second.
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        broadphase.setVelocityPrediction(kEngineBroadphasePrediction);
        world.getSolverInfo().m_numIterations = engine::Physics3D::kSolverIterations;
    }
    // The world holds pointers to its sibling members, so a copy would point into the original.
    RawWorld3D(const RawWorld3D&) = delete;
    RawWorld3D& operator=(const RawWorld3D&) = delete;
    ~RawWorld3D() {
        // The world keeps plain pointers to the bodies, and they are destroyed before it, so they
        // must leave it first.
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }
    // Takes ownership of the shape. A mass of 0 makes a static body, whose inertia stays zero.
    void Add(std::unique_ptr<btCollisionShape> shape, float mass, const btVector3& position) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        // There is no motion state, so the body takes its place from m_startWorldTransform.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(position);
        info.m_friction = kFriction3D;
        auto body = std::make_unique<btRigidBody>(info);
        // Bullet scales angular velocity by (1 - damping)^dt each step, Box2D by 1 / (1 + drag *
        // dt). This converts the drag to the second form: 0.05 becomes about 0.0488, which again
        // gives a factor of about 0.99917 per step of 1/60 s.
        const float angular = 1.0f - std::pow(1.0f / (1.0f + kAngularDrag * kFrame), 1.0f / kFrame);
        body->setDamping(0.0f, angular);
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
    }
};

std::unique_ptr<RawWorld3D> RawPile3D(int count) {
    auto raw = std::make_unique<RawWorld3D>();
    raw->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Bullet then skips refreshing the bounds of bodies that are not active, such as the ground
    // and boxes that have fallen asleep.
    raw->world.setForceUpdateAllAabbs(false);
    const int columns = Columns(count, 3) * 2;
    const float half = GroundHalfWidth(columns);
    raw->Add(std::make_unique<btBoxShape>(btVector3(half, 0.5f, half)), 0.0f, btVector3(0, -0.5f, 0));
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 p = PilePlace(i, columns, true);
        raw->Add(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f) * kBox), 1.0f,
                 btVector3(p.x, p.y, p.z));
    }
    return raw;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

constexpr int kBlock = 20;  // steps timed at a stretch on one side

// Each iteration drops a fresh pile in both worlds and steps them block by block, in turn.
template <class MakeRaw, class StepRaw>
void SideBySide(benchmark::State& state, std::function<void(engine::Scene&)> build, MakeRaw makeRaw,
                StepRaw stepRaw) {
    const int count = static_cast<int>(state.range(0));
    const int stepsPerDrop = static_cast<int>(state.range(1));
    double engineTotal = 0.0;
    double rawTotal = 0.0;
    for (auto _ : state) {
        // Both piles are built before the first clock reading, so building them is not in the
        // times.
        EngineRun run(build);
        auto raw = makeRaw(count);
        double engineTime = 0.0;
        for (int done = 0; done < stepsPerDrop; done += kBlock) {
            // The last block is cut short when the steps don't divide evenly: 50 steps run as 20,
            // 20 and 10.
            const int block = std::min(kBlock, stepsPerDrop - done);
            const auto start = Clock::now();
            for (int step = 0; step < block; ++step) run.Frame();
            const auto middle = Clock::now();
            for (int step = 0; step < block; ++step) stepRaw(*raw);
            const auto end = Clock::now();
            engineTime += Seconds(middle - start);
            rawTotal += Seconds(end - middle);
        }
        engineTotal += engineTime;
        // Only engine time is reported as the benchmark's time, which needs UseManualTime at
        // registration; raw time shows up in the counters alone.
        state.SetIterationTime(engineTime);
    }
    // Steps over all iterations: 10 drops of 120 steps make 1200, the divisor for both averages.
    const double steps = static_cast<double>(state.iterations()) * stepsPerDrop;
    state.counters["engine_us_per_step"] = engineTotal / steps * 1e6;
    state.counters["raw_us_per_step"] = rawTotal / steps * 1e6;
    state.counters["ratio"] = engineTotal / rawTotal;
}

void Boxes2D(benchmark::State& state) {
    SideBySide(state, Pile2D(static_cast<int>(state.range(0))), RawPile2D, [](b2World& world) {
        // The iteration counts come from the engine, so both solvers do the same number of passes.
        world.Step(kFrame, engine::Physics2D::kVelocityIterations, engine::Physics2D::kPositionIterations);
    });
}

void Boxes3D(benchmark::State& state) {
    SideBySide(state, Pile3D(static_cast<int>(state.range(0))), RawPile3D,
               [](RawWorld3D& raw) { raw.world.stepSimulation(kFrame, 0); });
}

BENCHMARK(Boxes2D)
    ->ArgNames({"boxes", "steps"})
    ->Args({100, 120})
    ->Args({3000, 120})
    ->Args({10000, 120})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Boxes3D)
    ->ArgNames({"boxes", "steps"})
    ->Args({100, 120})
    ->Args({3000, 120})
    ->Args({10000, 120})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
