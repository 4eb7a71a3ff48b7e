// The cost of the engine's frame: scenes of many objects whose components do a little work every
// frame and every physics step, with routines waiting, and scenes of objects whose components
// override no hook at all, which should cost next to nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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

// A hook that does next to nothing: what remains is the dispatch.
class EmptyHook : public engine::Component {
public:
    void OnFrame() override { calls += 1; }
    int calls = 0;
};

// The floor for the dispatch: as many objects called through a virtual function, of two kinds so
// that the compiler cannot call one directly.
struct RawHook {
    virtual ~RawHook() = default;
    virtual void OnFrame() = 0;
    int calls = 0;
};
struct RawHookA : RawHook {
    void OnFrame() override { calls += 1; }
};
struct RawHookB : RawHook {
    void OnFrame() override { calls += 2; }
};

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
void EmptyHooks(benchmark::State& state) { RunFrames<EmptyHook>(state); }

void RawVirtualLoop(benchmark::State& state) {
    const auto objects = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<RawHook>> hooks;
    for (std::size_t i = 0; i < objects; ++i) {
        if (i % 2 == 0) {
            hooks.push_back(std::make_unique<RawHookA>());
        } else {
            hooks.push_back(std::make_unique<RawHookB>());
        }
    }
    for (auto _ : state) {
        for (const auto& hook : hooks) hook->OnFrame();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(objects),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BusyObjects)->Arg(1000)->Arg(10000);
BENCHMARK(IdleObjects)->Arg(1000)->Arg(10000);
// The engine's frame over empty hooks beside a raw virtual loop over as many objects.
BENCHMARK(EmptyHooks)->Arg(10000)->Arg(100000);
BENCHMARK(RawVirtualLoop)->Arg(10000)->Arg(100000);

BENCHMARK_MAIN();
