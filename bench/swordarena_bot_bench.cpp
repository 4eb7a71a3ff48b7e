// The sword arena played by its bot, as `--headless --autoplay` plays it at 60 frames a second.
//
//   ArenaBotPlay/seconds   one of the bot's frames (a look over the crowd every third frame, the
//                          spot it walks to, the pace it asks for) after this many seconds of play,
//                          with the scene held still; counter enemies: the crowd it looks over
//   ArenaMinuteWithBot     the first minute of play with the bot, frames and bot alike; counter
//                          real_time: seconds of game per second of run
//   ArenaTenMinutesWithBot ten minutes of play with the bot, each frame timed on its own (the bot's
//                          look and the game's frame, no drawing); counters: worst_frame_ms,
//                          frames_over_60hz (frames longer than a 60 Hz display's), enemies at the end

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "swordarena/bot.h"
#include "swordarena/enemy.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ArenaWithBot {
    engine::SceneRegistry registry;
    engine::InterfaceEvents interface;
    std::unique_ptr<engine::Engine> engine;
    swordarena::ArenaBot bot;
    engine::Random random{1};

    ArenaWithBot() {
        app::RegisterPack(registry);
        engine = std::make_unique<engine::Engine>(registry);
        engine->SetInterfaceHandler(&interface);
        engine->random().Seed(1);
        engine->LoadSceneNow("swordarena");
    }
    void Play(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            bot.Play(*engine->activeScene(), engine->input(), random);
            engine->RunFrame(kFrame);
        }
    }
};

void ArenaBotPlay(benchmark::State& state) {
    ArenaWithBot arena;
    arena.Play(static_cast<int>(state.range(0)) * 60);
    engine::Scene& scene = *arena.engine->activeScene();
    for (auto _ : state) {
        arena.bot.Play(scene, arena.engine->input(), arena.random);
        arena.engine->input().DropQueued();
    }
    state.counters["enemies"] = static_cast<double>(scene.FindObjectsOfType<swordarena::Enemy>().size());
}
BENCHMARK(ArenaBotPlay)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

void ArenaMinuteWithBot(benchmark::State& state) {
    double seconds = 0.0;
    for (auto _ : state) {
        ArenaWithBot arena;
        const auto start = std::chrono::steady_clock::now();
        arena.Play(60 * 60);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["real_time"] = 60.0 * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(ArenaMinuteWithBot)->Iterations(2)->Unit(benchmark::kMillisecond);

void ArenaTenMinutesWithBot(benchmark::State& state) {
    constexpr int kFrames = 10 * 60 * 60;
    constexpr double kDisplayFrameMs = 1000.0 / 60.0;
    for (auto _ : state) {
        ArenaWithBot arena;
        double worst = 0.0;
        int over = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            arena.Play(1);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            over += ms > kDisplayFrameMs ? 1 : 0;
        }
        engine::Scene& scene = *arena.engine->activeScene();
        state.counters["worst_frame_ms"] = worst;
        state.counters["frames_over_60hz"] = over;
        state.counters["enemies"] = static_cast<double>(scene.FindObjectsOfType<swordarena::Enemy>().size());
    }
}
BENCHMARK(ArenaTenMinutesWithBot)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
