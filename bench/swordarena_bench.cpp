// The sword arena's frame with a crowd of 1,000 to 20,000 enemies, beside the raw Bullet step for
// the same bodies. The arena is the game's own (floor, walls, target, character with its whirling
// sword, counters, combo text, floating texts, camera), with the crowd made at once as the waves
// make it, round the target on the three rings, and no further waves, so that the count holds.
// A warm-up lets the crowd walk in and settle, as it stands after minutes of play; each frame is
// then 0.02 s, one physics step, and ends with the window's draw lists built as it builds them
// (the meshes' instances, the world's shapes and texts, the interface), all but the OpenGL calls.
//
//   SwordArenaFrame/enemies/fighting:0  the character stands aside: the crowd's frame work and step
//   SwordArenaFrame/enemies/fighting:1  the character circles the target through the crowd: hits,
//                                       knock-backs, floating texts and the counters too
//   SwordArenaMeshLists/enemies/fighting  the meshes' draw lists alone in those frames
//   FourMinutesOfWaves                  the game itself after four minutes of waves (some 9,700
//                                       enemies), at 60 frames a second
//   RawBulletStep/enemies/fighting      the same crowd's bodies, floor and walls in a bare Bullet
//                                       world, walking in the same way and, fighting, knocked away by
//                                       a box whirling round the same circle as the sword (misses
//                                       and all); one stepSimulation a frame
//
// Counters: per_enemy (seconds of the frame over the enemy count: flat when the cost is linear), texts (the
// floating texts the display has made by the end) and, for the raw step, the same per enemy.

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/components/camera.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/physics3d.h"
#include "engine/window/camera_view.h"
#include "engine/window/font_atlas.h"
#include "engine/window/interface_pass.h"
#include "engine/window/mesh_batches.h"
#include "engine/window/pack_fonts.h"
#include "engine/window/shape_batch.h"
#include "engine/window/world_pass.h"
#include "platform/floating_text/floating_text_display.h"
#include "swordarena/enemy.h"
#include "swordarena/enemy_spawner.h"
#include "swordarena/scene.h"
#include "swordarena/scene_parts.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 0.02f;
constexpr int kWarmUpFrames = 250;    // 5 s: the outer ring walks in, the crowd falls asleep
constexpr int kMeasuredFrames = 250;  // 5 s more, the same for every count
constexpr int kWaveSize = 100;
constexpr int kRings = 3;
constexpr float kRingStep = 5.0f;
constexpr float kCircleRadius = 5.0f;  // the character's circle through the crowd
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// Where enemy k of the crowd is made: the waves' places, 100 to a wave.
Vector3 CrowdPlace(int k) {
    const int i = k % kWaveSize;
    const double angle = 2.0 * std::numbers::pi * i / kWaveSize;
    const float radius = kRingStep * static_cast<float>(i % kRings + 1);
    return {static_cast<float>(std::cos(angle)) * radius, swordarena::EnemySpawner::kSpawnHeight,
            static_cast<float>(std::sin(angle)) * radius};
}

// What the window does to draw a frame, short of OpenGL: the lists it hands to the graphics card.
class DrawLists : public engine::Drawer {
public:
    DrawLists() {
        std::string error;
        if (!engine::window::LoadPackFonts(atlas_, error)) throw std::runtime_error(error);
    }

    void Draw(engine::Scene& scene) override {
        const engine::Input& input = scene.engine().input();
        const engine::Camera* camera = engine::Camera::Main(scene);
        const engine::window::CameraView view =
            engine::window::MakeCameraView(*camera, input.ScreenWidth(), input.ScreenHeight());
        meshes_.Build(scene, view);
        shapes_.Clear();
        texts_.Clear();
        world_.Build(scene, view, atlas_, shapes_, texts_);
        interfaceShapes_.Clear();
        interface_.Build(scene, atlas_, interfaceShapes_);
        benchmark::DoNotOptimize(meshes_.instances().data());
    }

private:
    engine::window::FontAtlas atlas_;
    engine::window::MeshBatches meshes_;
    engine::window::WorldPass world_;
    engine::window::InterfacePass interface_;
    engine::window::ShapeBatch shapes_;
    engine::window::ShapeBatch texts_;
    engine::window::ShapeBatch interfaceShapes_;
};

void BuildArena(engine::Scene& scene, int enemies, const std::shared_ptr<swordarena::Stats>& stats) {
    namespace parts = swordarena::parts;
    parts::AddFloatingTexts(scene);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    parts::SetUpCollisionLayers(scene);
    parts::AddArena(scene);
    engine::GameObject& target = parts::AddTarget(scene);
    engine::GameObject& enemy = parts::AddEnemyTemplate(scene, stats);
    engine::GameObject& player = parts::AddPlayer(scene, target, stats);
    parts::AddCamera(scene, player);
    parts::AddDisplays(scene, stats);
    engine::GameObject& crowd = scene.CreateObject("spawner");
    for (int k = 0; k < enemies; ++k) {
        engine::GameObject& clone =
            scene.Instantiate(enemy, CrowdPlace(k), engine::Quaternion::Identity(), &crowd);
        clone.GetComponent<swordarena::Enemy>()->SetTarget(&target);
    }
}

// The axes that keep the character on its circle round the target, anticlockwise.
void SteerRoundTheTarget(engine::Engine& engine, Vector3 at) {
    const Vector3 flat{at.x, 0, at.z};
    const Vector3 tangent{-flat.z, 0, flat.x};
    const Vector3 inwards = flat * ((kCircleRadius - flat.Magnitude()) / std::max(flat.Magnitude(), 1e-3f));
    const Vector3 heading = (tangent.Normalized() + inwards).Normalized();
    engine.input().QueueAxis("Horizontal", heading.x);
    engine.input().QueueAxis("Vertical", heading.z);
}

// The game as it is played: the scene itself, its waves coming for four minutes while the character
// walks a square round the target, through the crowd (as the headless test plays it), then the
// frames of the fifth minute at 60 frames a second, in which the physics steps 50 times a second.
void FourMinutesOfWaves(benchmark::State& state) {
    engine::SceneRegistry registry;
    swordarena::Register(registry);
    engine::Engine engine(registry);
    DrawLists drawLists;
    engine.SetDrawer(&drawLists);
    engine.input().SetScreenSize(kScreenWidth, kScreenHeight);
    engine.LoadSceneNow("swordarena");
    const Vector3 sides[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    auto walk = [&engine, &sides](double time) {
        const Vector3 side = sides[static_cast<int>(time / 4.0) % 4];
        engine.input().QueueAxis("Horizontal", side.x);
        engine.input().QueueAxis("Vertical", side.z);
    };
    constexpr float kQuickFrame = 0.1f;
    while (engine.time().time < 240.0) {
        walk(engine.time().time);
        engine.RunFrame(kQuickFrame);
    }
    for (auto _ : state) {
        walk(engine.time().time);
        engine.RunFrame(1.0f / 60.0f);
    }
    state.counters["enemies"] =
        static_cast<double>(engine.activeScene()->FindObjectsOfType<swordarena::Enemy>().size());
}

// The arena of one bench run: its crowd made at once, the character placed to circle through it or
// to stand aside, and a frame that steers the character round its circle when it fights.
class BenchArena {
public:
    BenchArena(int enemies, bool fighting) : fighting_(fighting) {
        registry_.Add("arena",
                      [enemies, stats = stats_](engine::Scene& scene) { BuildArena(scene, enemies, stats); });
        engine_ = std::make_unique<engine::Engine>(registry_);
        engine_->input().SetScreenSize(kScreenWidth, kScreenHeight);
        engine_->LoadSceneNow("arena");
        player_ = engine_->activeScene()->Find("player");
        player_->SetPosition(fighting ? Vector3{kCircleRadius, 0, 0} : Vector3{0, 0, -30});
    }

    void Frame() {
        if (fighting_) SteerRoundTheTarget(*engine_, player_->position());
        engine_->RunFrame(kFrame);
    }

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine_->activeScene(); }
    const swordarena::Stats& stats() const { return *stats_; }

private:
    bool fighting_;
    std::shared_ptr<swordarena::Stats> stats_ = std::make_shared<swordarena::Stats>();
    engine::SceneRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
    engine::GameObject* player_ = nullptr;
};

benchmark::Counter PerEnemy(int enemies) {
    return benchmark::Counter(static_cast<double>(enemies) * 1e6,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SwordArenaFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    BenchArena arena(enemies, state.range(1) != 0);
    DrawLists drawLists;
    arena.engine().SetDrawer(&drawLists);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) arena.Frame();
    for (auto _ : state) arena.Frame();
    state.counters["per_enemy"] = PerEnemy(enemies);
    state.counters["texts"] =
        static_cast<double>(platform::FloatingTextDisplay::Of(arena.scene())->TextCount());
    state.counters["enemies_left"] = arena.stats().GetEnemyCount();
}

// The meshes' draw lists alone in the same frames: the frame runs untimed, then the lists are built
// from its scene and camera as the window builds them.
void SwordArenaMeshLists(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    BenchArena arena(enemies, state.range(1) != 0);
    engine::window::MeshBatches meshes;
    auto frame = [&] {
        arena.Frame();
        return engine::window::MakeCameraView(*engine::Camera::Main(arena.scene()), kScreenWidth,
                                              kScreenHeight);
    };
    for (int k = 0; k < kWarmUpFrames; ++k) meshes.Build(arena.scene(), frame());
    for (auto _ : state) {
        state.PauseTiming();
        const engine::window::CameraView view = frame();
        state.ResumeTiming();
        meshes.Build(arena.scene(), view);
        benchmark::DoNotOptimize(meshes.instances().data());
    }
    state.counters["per_enemy"] = PerEnemy(enemies);
}

// The crowd in a Bullet world of its own, set up as the engine sets up its: the floor and the walls
// static, the enemies' spheres upright, meeting only the static ones, the broadphase predicting
// motion as the engine's does, a sphere meeting a box through the test the engine registers, and as
// many solver passes.
class RawCrowd {
public:
    static constexpr float kEngineBroadphasePrediction = 2.0f;
    static constexpr int kDynamic = 1;
    static constexpr int kStatic = 2;

    RawCrowd(int enemies, bool fighting) : fighting_(fighting), inBlade_(static_cast<std::size_t>(enemies)) {
        boxSphere_.m_swapped = true;
        dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
        dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
        world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world_.setForceUpdateAllAabbs(false);
        broadphase_.setVelocityPrediction(kEngineBroadphasePrediction);
        world_.getSolverInfo().m_numIterations = engine::Physics3D::kSolverIterations;
        constexpr float half = swordarena::parts::kArenaHalfSize;
        AddStatic(btVector3(half + 5, 0.5f, half + 5), btVector3(0, -0.5f, 0));
        for (const float side : {-1.0f, 1.0f}) {
            AddStatic(btVector3(half + 1, 20, 0.5f), btVector3(0, 20, side * (half + 0.5f)));
            AddStatic(btVector3(0.5f, 20, half + 1), btVector3(side * (half + 0.5f), 20, 0));
        }
        sphere_ = std::make_unique<btSphereShape>(kEnemyRadius);
        btVector3 inertia;
        sphere_->calculateLocalInertia(1.0f, inertia);
        for (int k = 0; k < enemies; ++k) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, sphere_.get(), inertia);
            const Vector3 at = CrowdPlace(k);
            info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
            info.m_friction = 0.6f;
            auto body = std::make_unique<btRigidBody>(info);
            body->setAngularFactor(0.0f);
            world_.addRigidBody(body.get(), kDynamic, kStatic);
            bodies_.push_back(std::move(body));
        }
    }
    ~RawCrowd() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
        for (auto& body : statics_) world_.removeRigidBody(body.get());
    }

    int AwakeCount() const {
        int awake = 0;
        for (const auto& body : bodies_) awake += body->isActive() ? 1 : 0;
        return awake;
    }

    void Frame() {
        if (fighting_) Whirl();
        Walk();
        world_.stepSimulation(kFrame, 0);
        ++frame_;
    }

private:
    static constexpr float kEnemyRadius = 0.5f;
    const btVector3 kBladeHalfSize{1.1f, 0.55f, 0.35f};
    static constexpr float kBladeOnPivot = 1.5f;

    // As an enemy walks: to within 5 units of the target, 5 units a second.
    void Walk() {
        const btVector3 target(0, swordarena::EnemySpawner::kSpawnHeight, 0);
        for (auto& body : bodies_) {
            btTransform transform = body->getWorldTransform();
            const btVector3 towards = target - transform.getOrigin();
            if (towards.length() < swordarena::Enemy::kStopDistance) continue;
            transform.setOrigin(transform.getOrigin() + towards.normalized() * (5.0f * kFrame));
            body->setWorldTransform(transform);
            body->setInterpolationWorldTransform(transform);
            body->activate(true);
        }
    }

    // The blade goes round the character, which goes round the target at 10 units a second; a body
    // that comes into the blade's box is hit as the sword hits it, unless the hit misses.
    void Whirl() {
        const float t = static_cast<float>(frame_) * kFrame;
        const float around = t * 10.0f / kCircleRadius;
        const btVector3 character(std::cos(around) * kCircleRadius, 0, std::sin(around) * kCircleRadius);
        const btQuaternion turn(btVector3(0, 1, 0), -t * 270.0f * std::numbers::pi_v<float> / 180.0f);
        const btVector3 blade =
            character + btVector3(0, 0.55f, 0) + quatRotate(turn, btVector3(kBladeOnPivot, 0, 0));
        for (std::size_t k = 0; k < bodies_.size(); ++k) {
            btRigidBody& body = *bodies_[k];
            const btVector3 local = quatRotate(turn.inverse(), body.getWorldTransform().getOrigin() - blade);
            const btVector3 nearest(std::clamp(local.x(), -kBladeHalfSize.x(), kBladeHalfSize.x()),
                                    std::clamp(local.y(), -kBladeHalfSize.y(), kBladeHalfSize.y()),
                                    std::clamp(local.z(), -kBladeHalfSize.z(), kBladeHalfSize.z()));
            const bool inside = (local - nearest).length2() <= kEnemyRadius * kEnemyRadius;
            if (inside && !inBlade_[k] && hits_.Range(0.0f, 1.0f) > 0.15f) {
                const btVector3 away = body.getWorldTransform().getOrigin() - blade;
                const btVector3 push = away.length() > 1e-5f ? away.normalized() * 20.0f : btVector3(0, 0, 0);
                body.setLinearVelocity(body.getLinearVelocity() + btVector3(0, 20, 0) + push);
                body.activate(true);
            }
            inBlade_[k] = inside;
        }
    }

    void AddStatic(const btVector3& halfSize, const btVector3& at) {
        auto shape = std::make_unique<btBoxShape>(halfSize);
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
        info.m_startWorldTransform.setOrigin(at);
        info.m_friction = 0.6f;
        auto body = std::make_unique<btRigidBody>(info);
        world_.addRigidBody(body.get(), kStatic, kDynamic);
        shapes_.push_back(std::move(shape));
        statics_.push_back(std::move(body));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::unique_ptr<btCollisionShape> sphere_;
    std::vector<std::unique_ptr<btRigidBody>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    bool fighting_;
    std::vector<bool> inBlade_;
    engine::Random hits_;
    int frame_ = 0;
};

void RawBulletStep(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    RawCrowd crowd(enemies, state.range(1) != 0);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) crowd.Frame();
    double awake = 0.0;
    for (auto _ : state) {
        crowd.Frame();
        state.PauseTiming();
        awake += crowd.AwakeCount();
        state.ResumeTiming();
    }
    state.counters["awake"] = awake / static_cast<double>(state.iterations());
    state.counters["per_enemy"] = PerEnemy(enemies);
}

}  // namespace

BENCHMARK(SwordArenaFrame)
    ->ArgNames({"enemies", "fighting"})
    ->ArgsProduct({{1000, 2500, 5000, 10000, 20000}, {0, 1}})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SwordArenaMeshLists)
    ->ArgNames({"enemies", "fighting"})
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FourMinutesOfWaves)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBulletStep)
    ->ArgNames({"enemies", "fighting"})
    ->ArgsProduct({{1000, 2500, 5000, 10000, 20000}, {0, 1}})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
