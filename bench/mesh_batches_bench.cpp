// The meshes' draw lists alone (the instances and runs handed to OpenGL), built as the window builds
// them every frame, for crowds of 1,000 and 10,000 objects under one parent, as the sword arena's
// crowd stands under its spawner, seen by a perspective camera that follows nothing.
//
//   MeshDrawLists/objects/crowd:0/moving:0  spheres that stand still (a crowd asleep)
//   MeshDrawLists/objects/crowd:0/moving:1  spheres that all move every frame, and the camera with
//                                           them (a crowd walking in, followed)
//   MeshDrawLists/objects/crowd:1/moving:0  capsules (three pieces each) that stand still
//   MeshDrawLists/objects/crowd:1/moving:1  capsules that all move every frame, and the camera
//
// Every scene also holds a floor, a few boxes and see-through spheres, drawn far to near.
// Counter: per_object (seconds of the frame over the object count).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/components/camera.h"
#include "engine/components/renderers.h"
#include "engine/core/engine.h"
#include "engine/window/camera_view.h"
#include "engine/window/mesh_batches.h"

namespace {

using engine::Vector3;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr int kSeeThrough = 20;

Vector3 CrowdPlace(int k) {
    const float angle = 0.61803f * static_cast<float>(k);
    const float radius = 2.0f + 0.05f * static_cast<float>(k % 1000);
    return {std::cos(angle) * radius, 0.5f, std::sin(angle) * radius};
}

void AddMesh(engine::Scene& scene, engine::GameObject* parent, engine::Primitive primitive, Vector3 size,
             Vector3 at, const std::shared_ptr<engine::Material>& material) {
    engine::GameObject& object = scene.CreateObject("mesh", parent);
    object.SetPosition(at);
    object.AddComponent<engine::MeshFilter>().sharedMesh = {primitive, size};
    object.AddComponent<engine::MeshRenderer>(material);
}

void BuildCrowd(engine::Scene& scene, int objects, bool capsules) {
    engine::GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.SetPosition({0, 30, -60});
    eye.SetEulerAngles({30, 0, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = false;

    auto ground = std::make_shared<engine::Material>();
    ground->color = {0.4f, 0.5f, 0.3f, 1.0f};
    AddMesh(scene, nullptr, engine::Primitive::Plane, {120, 1, 120}, {}, ground);
    auto stone = std::make_shared<engine::Material>();
    stone->shader = "Unlit/Color";
    for (int k = 0; k < 4; ++k)
        AddMesh(scene, nullptr, engine::Primitive::Box, {1, 3, 1},
                {-6.0f + 4.0f * static_cast<float>(k), 1.5f, 0}, stone);
    auto glass = std::make_shared<engine::Material>();
    glass->color = {0.6f, 0.8f, 1.0f, 0.5f};
    for (int k = 0; k < kSeeThrough; ++k)
        AddMesh(scene, nullptr, engine::Primitive::Sphere, {1, 1, 1}, CrowdPlace(k * 37) + Vector3{0, 3, 0},
                glass);

    auto skin = std::make_shared<engine::Material>();
    skin->color = {0.8f, 0.2f, 0.2f, 1.0f};
    engine::GameObject& crowd = scene.CreateObject("crowd");
    for (int k = 0; k < objects; ++k) {
        if (capsules) {
            AddMesh(scene, &crowd, engine::Primitive::Capsule, {0.8f, 1.8f, 0.8f}, CrowdPlace(k), skin);
        } else {
            AddMesh(scene, &crowd, engine::Primitive::Sphere, {1, 1, 1}, CrowdPlace(k), skin);
        }
    }
}

void MeshDrawLists(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const bool capsules = state.range(1) != 0;
    const bool moving = state.range(2) != 0;
    engine::SceneRegistry registry;
    registry.Add("crowd",
                 [objects, capsules](engine::Scene& scene) { BuildCrowd(scene, objects, capsules); });
    engine::Engine engine(registry);
    engine.LoadSceneNow("crowd");
    engine::Scene& scene = *engine.activeScene();
    engine::GameObject& eye = engine::Camera::Main(scene)->gameObject();
    engine::window::CameraView view =
        engine::window::MakeCameraView(*engine::Camera::Main(scene), kScreenWidth, kScreenHeight);
    std::vector<engine::GameObject*> crowd;
    for (engine::GameObject* member : scene.Find("crowd")->children()) crowd.push_back(member);

    engine::window::MeshBatches batches;
    batches.Build(scene, view);
    int frame = 0;
    for (auto _ : state) {
        if (moving) {
            const Vector3 shift{0, 0, ++frame % 2 == 0 ? 0.01f : -0.01f};
            state.PauseTiming();
            for (engine::GameObject* member : crowd)
                member->SetLocalPosition(member->localPosition() + shift);
            eye.SetPosition(eye.position() + shift);
            view = engine::window::MakeCameraView(*engine::Camera::Main(scene), kScreenWidth, kScreenHeight);
            state.ResumeTiming();
        }
        batches.Build(scene, view);
        benchmark::DoNotOptimize(batches.instances().data());
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(objects) * 1e6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(MeshDrawLists)
    ->ArgNames({"objects", "crowd", "moving"})
    ->ArgsProduct({{1000, 10000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
