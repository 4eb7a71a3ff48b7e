// The cost of the engine's frame: scenes of many objects whose components do a little work every
// frame and every physics step, with routines waiting, and scenes of objects whose components
// override no hook at all, which should cost next to nothing.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Spinner : public engine::Component {
public:
    void OnFrame() override { gameObject().Rotate({0, 0, 1}); }
    void OnStep() override { steps += 1; }
    int steps = 0;
};

class Pulser : public engine::Component {
public:
    void OnStart() override { StartRoutine(Pulse()); }
    engine::Routine Pulse() {
        for (;;) {
            gameObject().SetLocalScale({1.1f, 1.1f, 1.0f});
            co_await engine::WaitSeconds(0.1f);
            gameObject().SetLocalScale({1.0f, 1.0f, 1.0f});
            co_await engine::NextFrame();
        }
    }
};

class Idle : public engine::Component {};

template <class... Components>
void RunFrames(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::SceneRegistry registry;
    registry.Add("bench", [objects](engine::Scene& scene) {
        for (int i = 0; i < objects; ++i) {
            engine::GameObject& object = scene.CreateObject("object " + std::to_string(i));
            (object.AddComponent<Components>(), ...);
        }
    });
    engine::Engine engine(registry);
    engine.LoadSceneNow("bench");
    engine.RunFrame(kFrame);
    for (auto _ : state) engine.RunFrame(kFrame);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(objects),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BusyObjects(benchmark::State& state) { RunFrames<Spinner, Pulser>(state); }
void IdleObjects(benchmark::State& state) { RunFrames<Idle, Idle>(state); }

}  // namespace

BENCHMARK(BusyObjects)->Arg(1000)->Arg(10000);
BENCHMARK(IdleObjects)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
