// The load of each scene of the pack, with the progress kept in a real file as the pack keeps it:
// alone, and with the first frame that sets the loaded scene up.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "app/pack.h"
#include "engine/core/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void SceneLoad(benchmark::State& state, const std::string& scene, bool withFirstFrame) {
    engine::SceneRegistry registry;
    app::RegisterPack(registry);
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("load_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    {
        engine::Engine engine(registry);
        engine.prefs().Open(directory / "prefs");
        engine.input().SetScreenSize(1280, 720);
        for (auto _ : state) {
            engine.LoadSceneNow(scene);
            if (withFirstFrame) engine.RunFrame(kFrame);
        }
        state.counters["objects"] = static_cast<double>(engine.activeScene()->objects().size());
    }  // the engine's last save comes before the directory goes
    std::filesystem::remove_all(directory);
}

void RegisterLoads() {
    engine::SceneRegistry registry;
    app::RegisterPack(registry);
    for (const std::string& scene : registry.PackTable()) {
        benchmark::RegisterBenchmark(("Load/" + scene).c_str(), [scene](benchmark::State& state) {
            SceneLoad(state, scene, false);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("LoadAndFirstFrame/" + scene).c_str(), [scene](
                                                                                 benchmark::State& state) {
            SceneLoad(state, scene, true);
        })->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegisterLoads();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
