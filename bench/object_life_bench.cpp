// The cost of an object's life in scenes of every size: building and starting objects, and
// destroying one of them, should cost the same per object whatever the scene's size.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Works every frame and every step, starts once, and keeps a routine waiting: the lists an object
// is on are the ones a game's objects are on.
class Worker : public engine::Component {
public:
    void OnStart() override { StartRoutine(Wait()); }
    void OnFrame() override { frames += 1; }
    void OnStep() override { steps += 1; }
    engine::Routine Wait() {
        for (;;) co_await engine::WaitSeconds(1.0f);
    }
    int frames = 0;
    int steps = 0;
};

class Idle : public engine::Component {};

void Build(engine::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = scene.CreateObject("object");
        object.AddComponent<Worker>();
        object.AddComponent<Idle>();
    }
}

// From the builder's first object to the end of the first frame, in which every object starts.
void SetUpObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::SceneRegistry registry;
    registry.Add("bench", [count](engine::Scene& scene) { Build(scene, count); });
    registry.Add("empty", [](engine::Scene&) {});
    engine::Engine engine(registry);
    for (auto _ : state) {
        engine.LoadSceneNow("bench");
        engine.RunFrame(kFrame);
        state.PauseTiming();
        engine.LoadSceneNow("empty");
        state.ResumeTiming();
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One object destroyed per iteration, in a running scene; the destroyed ones are replaced a
// thousand at a time, untimed, to keep the scene's size.
void DestroyOneObject(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr int kBatch = 1000;
    engine::SceneRegistry registry;
    registry.Add("bench", [count](engine::Scene& scene) { Build(scene, count); });
    engine::Engine engine(registry);
    engine.LoadSceneNow("bench");
    engine.RunFrame(kFrame);
    engine::Scene& scene = *engine.activeScene();
    std::vector<engine::Ref<engine::GameObject>> doomed;
    auto takeOldest = [&] {
        doomed.clear();
        for (engine::GameObject* object : scene.objects()) {
            if (static_cast<int>(doomed.size()) == kBatch) break;
            doomed.emplace_back(object);
        }
    };
    takeOldest();
    std::size_t next = 0;
    for (auto _ : state) {
        scene.Destroy(*doomed[next].Get());
        scene.RunDestroys();
        if (++next == doomed.size()) {
            state.PauseTiming();
            Build(scene, kBatch);
            engine.RunFrame(kFrame);
            takeOldest();
            next = 0;
            state.ResumeTiming();
        }
    }
}

}  // namespace

BENCHMARK(SetUpObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DestroyOneObject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
