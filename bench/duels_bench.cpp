// The cost of a point in the duels: every point stores the match and reloads the scene, so a long
// match is many reloads. Each iteration scores a point, lets the frame end with the reload, and
// plays the reloaded scene's first frame.
//
// And the duels played by their bots, one player against the computer or both sides of a match of
// two: each iteration is a minute of game at 60 frames a second; "xRealTime" is game time per
// second of the bench.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "duels/boxing/boxing_manager.h"
#include "duels/duels.h"
#include "duels/gangster/g_manager.h"
#include "duels/match_manager.h"
#include "engine/core/engine.h"
#include "engine/play/autoplay.h"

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
        // The reloaded scene would open a match stored at its target on the end screen.
        state.PauseTiming();
        engine.prefs().SetInt("Score1", 0);
        engine.prefs().SetInt("Score2", 0);
        state.ResumeTiming();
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

void Autoplay(benchmark::State& state, const std::string& sceneName) {
    constexpr int kMinute = 60 * 60;
    engine::SceneRegistry registry;
    duels::Register(registry);
    engine::Engine engine(registry);
    if (state.range(0) == 2) engine.prefs().SetInt(duels::kPlayersKey, duels::kTwoPlayers);
    engine::Autoplay autoplay(engine, nullptr, 1);
    engine.SetInputSource(&autoplay);
    engine.LoadSceneNow(sceneName);
    for (auto _ : state) {
        for (int frame = 0; frame < kMinute; ++frame) engine.RunFrame(kFrame);
    }
    state.counters["xRealTime"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BoxingBots(benchmark::State& state) { Autoplay(state, "boxing"); }
void GangsterBots(benchmark::State& state) { Autoplay(state, "gangster"); }

void BoxingPoint(benchmark::State& state) {
    PointReload<duels::boxing::BoxingManager>(state, "boxing", state.range(0) != 0);
}
void GangsterPoint(benchmark::State& state) {
    PointReload<duels::gangster::GManager>(state, "gangster", state.range(0) != 0);
}

}  // namespace

BENCHMARK(BoxingPoint)->ArgName("prefsOnDisk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(GangsterPoint)->ArgName("prefsOnDisk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK(BoxingBots)->ArgName("players")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(GangsterBots)->ArgName("players")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
