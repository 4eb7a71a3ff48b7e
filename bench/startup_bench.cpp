// From nothing to the launcher's first frame on the screen, as the window starts: the window and
// its OpenGL context, the fonts, the scene drawer's shaders, the pack's launcher, and one frame drawn
// and presented. Under SDL's offscreen driver when there is no display.

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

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

}  // namespace

BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(LoadFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BakeFonts)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
