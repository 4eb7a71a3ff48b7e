// The costs of the sniper bullet: loading its scene (alone, and with the first frame, which lays the
// course out), a frame in flight through its recycled course (the bullet's trigger among the
// course's colliders, the pool moving blocks ahead and laying them out anew, the background layers
// scrolling and wrapping, the camera fitting the screen), and the same frames played by its bot. A
// new attempt starts whenever one ends.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/play/autoplay.h"
#include "sniper/bullet_control.h"
#include "sniper/scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHalfBeat = 8;  // frames held, then frames let go: about level flight

void SceneLoad(benchmark::State& state) {
    engine::SceneRegistry registry;
    sniper::Register(registry);
    engine::Engine engine(registry);
    for (auto _ : state) {
        engine.LoadSceneNow("sniper");
        benchmark::DoNotOptimize(engine.activeScene());
    }
}

void SceneLoadAndFirstFrame(benchmark::State& state) {
    engine::SceneRegistry registry;
    sniper::Register(registry);
    engine::Engine engine(registry);
    for (auto _ : state) {
        engine.LoadSceneNow("sniper");
        engine.RunFrame(kFrame);
    }
}

void StartAttempt(engine::Engine& engine) {
    engine.LoadSceneNow("sniper");
    engine.input().QueuePointerDown({640, 360});
    engine.RunFrame(kFrame);
}

void FlyingFrames(benchmark::State& state) {
    engine::SceneRegistry registry;
    sniper::Register(registry);
    engine::Engine engine(registry);
    StartAttempt(engine);
    long frame = 0;
    for (auto _ : state) {
        if (engine.activeScene()->FindObjectOfType<sniper::BulletControl>()->isGameOver) {
            state.PauseTiming();
            StartAttempt(engine);
            frame = 0;
            state.ResumeTiming();
        }
        ++frame;
        if (frame % (2 * kHalfBeat) == 0) engine.input().QueuePointerDown({640, 360});
        if (frame % (2 * kHalfBeat) == kHalfBeat) engine.input().QueuePointerUp({640, 360});
        engine.RunFrame(kFrame);
    }
}

// The bot's frames include its game-over screens and restarts, as an autoplay run has them.
void BotFrames(benchmark::State& state) {
    engine::SceneRegistry registry;
    sniper::Register(registry);
    engine::Engine engine(registry);
    engine.input().SetScreenSize(1280, 720);
    engine::Autoplay autoplay(engine, nullptr, 7);
    engine.SetInputSource(&autoplay);
    engine.LoadSceneNow("sniper");
    for (auto _ : state) engine.RunFrame(kFrame);
}

}  // namespace

BENCHMARK(SceneLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneLoadAndFirstFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FlyingFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BotFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
