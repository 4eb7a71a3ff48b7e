// The cricket's headless pace once its first ball is bowled: the physics steps every 0.001 s from
// then on (the slow motion's period outlives it), so this is the pack's heaviest steady physics.

#include <benchmark/benchmark.h>

#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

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

}  // namespace

BENCHMARK(CricketAfterFirstBall)->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
