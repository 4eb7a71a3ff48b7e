// The cost of a frame of the sniper bullet in flight: the bullet's trigger among the course's
// colliders, the pool moving blocks ahead and laying them out anew, the background layers scrolling
// and wrapping, and the camera fitting the screen. A new attempt starts whenever one ends.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "sniper/bullet_control.h"
#include "sniper/scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHalfBeat = 8;  // frames held, then frames let go: about level flight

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

}  // namespace

BENCHMARK(FlyingFrames);
BENCHMARK_MAIN();
