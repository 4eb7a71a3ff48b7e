// The runner's costs: loading its scene (the road's pieces, cars and gold, the player, the screens),
// and a minute of headless play with its bot and without, on the start screen, as
// `--headless [--autoplay] --scene runner --frames 3600` plays them.

#include <benchmark/benchmark.h>

#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "engine/play/autoplay.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMinute = 3600;

struct Pack {
    Pack() {
        app::RegisterPack(registry);
        engine.SetInterfaceHandler(&interface);
        engine.random().Seed(1);
    }

    engine::SceneRegistry registry;
    engine::Engine engine{registry};
    engine::InterfaceEvents interface;
};

// Each load replaces the last one's scene, as a restart does.
void RunnerLoad(benchmark::State& state) {
    Pack pack;
    pack.engine.LoadSceneNow("runner");
    for (auto _ : state) pack.engine.LoadSceneNow("runner");
    state.counters["objects"] = static_cast<double>(pack.engine.activeScene()->objects().size());
}

void RunnerLoadAndFirstFrame(benchmark::State& state) {
    Pack pack;
    for (auto _ : state) {
        pack.engine.LoadSceneNow("runner");
        pack.engine.RunFrame(kFrame);
    }
}

// How many seconds of play one second of work gives, from the load on: with the bot, which presses
// Play, runs, and restarts after a crash; without it, the start screen waiting for Play.
void RunnerMinute(benchmark::State& state) {
    const bool withBot = state.range(0) != 0;
    Pack pack;
    engine::Autoplay autoplay(pack.engine, nullptr, 5);
    if (withBot) pack.engine.SetInputSource(&autoplay);
    double played = 0.0;
    for (auto _ : state) {
        pack.engine.LoadSceneNow("runner");
        for (int frame = 0; frame < kMinute; ++frame) pack.engine.RunFrame(kFrame);
        played += kMinute * kFrame;
    }
    state.counters["real_time_multiple"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(RunnerLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunnerLoadAndFirstFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunnerMinute)->ArgName("bot")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
