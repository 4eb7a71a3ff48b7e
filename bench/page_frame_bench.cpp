// A frame of each scene of the pack as the window plays one, beside the same frame in a browser
// (web/tools/measure.mjs runs both): the engine's frame at the fixed frame time, drawn at
// 1280x720 with 4x multisampling into a framebuffer off screen, as the page draws into its canvas.
// Each frame is resolved and read back, as a present shows it, so that its drawing is done and not
// just queued. Under SDL's offscreen driver when there is no display.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "engine/window/font_atlas.h"
#include "engine/window/pack_fonts.h"
#include "engine/window/render_target.h"
#include "engine/window/scene_drawer.h"
#include "engine/window/window.h"

namespace {

namespace win = engine::window;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSamples = 4;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;  // past the scene's set-up and its first moments

void PageFrame(benchmark::State& state, const std::string& scene) {
    win::PreferOffscreenDriverWithoutDisplay();
    std::string error;
    auto window = win::Window::Open({"bench", kWidth, kHeight, false, true}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    win::FontAtlas atlas;
    if (!win::LoadPackFonts(atlas, error)) state.SkipWithError(error.c_str());
    win::SceneDrawer drawer(window->gl(), atlas);
    win::RenderTarget target(window->gl(), kWidth, kHeight, kSamples);
    target.Bind();
    engine::SceneRegistry registry;
    app::RegisterPack(registry);
    engine::Engine engine(registry);
    engine::InterfaceEvents interface;
    engine.input().SetScreenSize(kWidth, kHeight);
    engine.random().Seed(1);
    engine.SetDrawer(&drawer);
    engine.SetInterfaceHandler(&interface);
    engine.LoadSceneNow(scene);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) engine.RunFrame(kFrameTime);

    std::vector<std::uint8_t> rgb;
    for (auto _ : state) {
        engine.RunFrame(kFrameTime);
        target.ReadRgb(rgb);
        benchmark::DoNotOptimize(rgb.data());
    }
}

}  // namespace

// PageFrame/<scene>, for every scene of the pack's build table.
int main(int argc, char** argv) {
    engine::SceneRegistry registry;
    app::RegisterPack(registry);
    for (const std::string& scene : registry.PackTable()) {
        benchmark::RegisterBenchmark(("PageFrame/" + scene).c_str(), PageFrame, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(600);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
