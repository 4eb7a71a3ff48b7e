// Screenshot mode plays its frames and draws only the one it writes: its time and its memory should
// barely grow with the number of frames. Each run happens in a child process, whose peak resident
// memory is reported.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/pack.h"
#include "app/window_run.h"
#include "engine/core/scene_registry.h"

namespace {

// The child's peak memory in megabytes, or a negative number when it failed.
double ScreenshotPeakMegabytes(int frames) {
    const pid_t child = fork();
    if (child == 0) {
        engine::SceneRegistry registry;
        app::RegisterPack(registry);
        const app::ParsedOptions parsed =
            app::ParseOptions({"--scene", "cricket", "--frames", std::to_string(frames), "--screenshot",
                               "/tmp/screenshot_bench.png"});
        std::fclose(stdout);
        _exit(app::RunWindow(parsed.options, registry));
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void ScreenshotOfCricketFrames(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    double peak = 0.0;
    for (auto _ : state) {
        peak = ScreenshotPeakMegabytes(frames);
        if (peak < 0.0) state.SkipWithError("the screenshot run failed");
    }
    state.counters["peak_mb"] = peak;
}

}  // namespace

BENCHMARK(ScreenshotOfCricketFrames)
    ->Arg(60)
    ->Arg(600)
    ->Arg(1200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
