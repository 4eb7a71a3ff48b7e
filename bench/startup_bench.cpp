// From nothing to the launcher's first frame on the screen, as the window starts: the window and
// its OpenGL context, the fonts, the scene drawer's shaders, the pack's launcher, and one frame drawn
// and presented. Under SDL's offscreen driver when there is no display.
//
// And the same as whole processes of the pack's program, which is what a player waits for: from
// the program's start to its first window frame, and to its first PNG screenshot.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "engine/window/font_atlas.h"
#include "engine/window/pack_fonts.h"
#include "engine/window/scene_drawer.h"
#include "engine/window/window.h"

namespace {

namespace win = engine::window;

void StartToFirstFrame(benchmark::State& state) {
    win::PreferOffscreenDriverWithoutDisplay();
    for (auto _ : state) {
        std::string error;
        auto window = win::Window::Open({"bench", 1280, 720, false, true}, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        win::FontAtlas atlas;
        if (!win::LoadPackFonts(atlas, error)) state.SkipWithError(error.c_str());
        win::SceneDrawer drawer(window->gl(), atlas);
        engine::SceneRegistry registry;
        app::RegisterPack(registry);
        engine::Engine engine(registry);
        engine::InterfaceEvents interface;
        engine.SetDrawer(&drawer);
        engine.SetInterfaceHandler(&interface);
        engine.LoadSceneNow("launcher");
        engine.RunFrame(1.0f / 60.0f);
        window->Present();
        benchmark::DoNotOptimize(window->DrawableSize());
    }
}

// The part that a first start used to spend baking glyphs.
void LoadFonts(benchmark::State& state) {
    for (auto _ : state) {
        win::FontAtlas atlas;
        std::string error;
        benchmark::DoNotOptimize(win::LoadPackFonts(atlas, error));
    }
}

void BakeFonts(benchmark::State& state) {
    for (auto _ : state) {
        win::FontAtlas atlas;
        std::string error;
        benchmark::DoNotOptimize(atlas.BakePackFonts(error));
    }
}

struct ProcessRun {
    double milliseconds = 0.0;
    double peakMegabytes = 0.0;
    bool ok = false;
};

// Runs the pack's program to its end, with `environment` added to this process's.
ProcessRun RunProgram(std::vector<std::string> arguments, const std::vector<std::string>& environment) {
    arguments.insert(arguments.begin(), MINIGAMES_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables(environment);
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!spawned) return run;
    int status = 0;
    rusage usage{};
    const bool waited = wait4(child, &status, 0, &usage) == child;
    run.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The three runs take turns, so that whatever else the machine does weighs on each alike:
// the launcher's first window frame (under SDL's offscreen driver), its first PNG, and the
// cricket's first PNG, whose meshes are multisampled.
void WholeProcessesSideBySide(benchmark::State& state) {
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("startup_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    const std::string prefs = (directory / "prefs").string();
    const std::string picture = (directory / "shot.png").string();
    struct Kind {
        std::string name;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        double milliseconds = 0.0;
        double peakMegabytes = 0.0;
    };
    std::vector<Kind> kinds = {
        {"window_frame", {"--frames", "1", "--prefs", prefs}, {"SDL_VIDEODRIVER=offscreen"}},
        {"launcher_png", {"--frames", "1", "--screenshot", picture, "--prefs", prefs}, {}},
        {"cricket_png",
         {"--scene", "cricket", "--frames", "1", "--screenshot", picture, "--prefs", prefs},
         {}},
    };
    for (auto _ : state) {
        for (Kind& kind : kinds) {
            const ProcessRun run = RunProgram(kind.arguments, kind.environment);
            if (!run.ok) state.SkipWithError("the program failed");
            kind.milliseconds += run.milliseconds;
            kind.peakMegabytes = std::max(kind.peakMegabytes, run.peakMegabytes);
        }
    }
    const auto runs = static_cast<double>(state.iterations());
    for (const Kind& kind : kinds) {
        state.counters[kind.name + "_ms"] = kind.milliseconds / runs;
        state.counters[kind.name + "_peak_mb"] = kind.peakMegabytes;
    }
    std::filesystem::remove_all(directory);
}

}  // namespace

BENCHMARK(WholeProcessesSideBySide)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(LoadFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BakeFonts)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
