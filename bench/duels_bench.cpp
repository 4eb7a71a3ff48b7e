// The cost of a point in the duels: every point stores the match and reloads the scene, so a long
// match is many reloads. Each iteration scores a point, lets the frame end with the reload, and
// plays the reloaded scene's first frame.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "duels/boxing/boxing_manager.h"
#include "duels/duels.h"
#include "duels/gangster/g_manager.h"
#include "engine/core/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

template <class Manager>
void ScorePoints(benchmark::State& state, engine::Engine& engine, const std::string& sceneName) {
    engine.LoadSceneNow(sceneName);
    engine.RunFrame(kFrame);
    engine.activeScene()->FindObjectOfType<Manager>()->StartGame();
    engine.RunFrame(kFrame);
    for (auto _ : state) {
        auto& manager = *engine.activeScene()->FindObjectOfType<Manager>();
        manager.maxScore = 1 << 30;  // a match that never ends
        manager.PlayerScores(1);
        engine.RunFrame(kFrame);
        engine.RunFrame(kFrame);
    }
    state.counters["objects"] = static_cast<double>(engine.activeScene()->objects().size());
}

// With `onDisk`, the prefs store saves to a file as the pack's does, in a directory of the bench's
// own that goes with its lock file at the end.
template <class Manager>
void PointReload(benchmark::State& state, const std::string& sceneName, bool onDisk) {
    engine::SceneRegistry registry;
    duels::Register(registry);
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("duels_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    {
        engine::Engine engine(registry);
        if (onDisk) engine.prefs().Open(directory / "prefs");
        ScorePoints<Manager>(state, engine, sceneName);
    }  // the engine's last save comes before the directory goes
    std::filesystem::remove_all(directory);
}

void BoxingPoint(benchmark::State& state) {
    PointReload<duels::boxing::BoxingManager>(state, "boxing", state.range(0) != 0);
}
void GangsterPoint(benchmark::State& state) {
    PointReload<duels::gangster::GManager>(state, "gangster", state.range(0) != 0);
}

}  // namespace

BENCHMARK(BoxingPoint)->ArgName("prefsOnDisk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(GangsterPoint)->ArgName("prefsOnDisk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
