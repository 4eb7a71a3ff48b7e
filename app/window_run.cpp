#include "app/window_run.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/attract_mode.h"
#include "app/script_player.h"
#include "app/session_recorder.h"
#include "engine/autoplay.h"
#include "engine/engine.h"
#include "engine/interface_events.h"
#include "engine/script.h"
#include "engine/window/audio_device.h"
#include "engine/window/font_atlas.h"
#include "engine/window/frame_clock.h"
#include "engine/window/pack_fonts.h"
#include "engine/window/png_file.h"
#include "engine/window/render_target.h"
#include "engine/window/scene_drawer.h"
#include "engine/window/sdl_input.h"
#include "engine/window/sound_player.h"
#include "engine/window/window.h"

namespace app {

namespace {

namespace win = engine::window;

constexpr int kScreenshotSamples = 4;
constexpr unsigned kBotSeed = 1;

// Draws each frame and plays the sounds its audio sources asked for.
class FrameOutput : public engine::Drawer {
public:
    FrameOutput(win::SceneDrawer& drawer, win::SoundPlayer* sounds) : drawer_(drawer), sounds_(sounds) {}
    void Draw(engine::Scene& scene) override {
        drawer_.Draw(scene);
        if (sounds_) sounds_->Update(scene);
    }

private:
    win::SceneDrawer& drawer_;
    win::SoundPlayer* sounds_;
};

// What both ways of running draw with: the window, the fonts and the scene drawer.
class Stage {
public:
    // False, with the reason, when there is nothing to draw with.
    bool Open(const win::WindowSettings& settings, std::string& error) {
        window_ = win::Window::Open(settings, error);
        if (!window_) return false;
        if (!win::LoadPackFonts(atlas_, error)) std::cerr << "minigames: " << error << "; no texts\n";
        drawer_.emplace(window_->gl(), atlas_);
        if (!drawer_->ok()) {
            error = drawer_->error();
            return false;
        }
        return true;
    }

    win::Window& window() { return *window_; }
    win::SceneDrawer& drawer() { return *drawer_; }

    // Draws the engine's frames with this stage and operates their interfaces.
    void Attach(engine::Engine& engine, engine::Drawer& output) {
        engine.SetDrawer(&output);
        engine.SetInterfaceHandler(&interface_);
    }

private:
    std::unique_ptr<win::Window> window_;
    win::FontAtlas atlas_;
    engine::InterfaceEvents interface_;
    std::optional<win::SceneDrawer> drawer_;
};

int RunScreenshot(const Options& options, const engine::SceneRegistry& registry,
                  const std::vector<engine::ScriptCommand>& script) {
    win::PreferOffscreenDriverWithoutDisplay();
    Stage stage;
    std::string error;
    if (!stage.Open({"Mini Games", options.screenWidth, options.screenHeight, false, true}, error)) {
        std::cerr << "minigames: " << error << '\n';
        return 1;
    }
    win::RenderTarget target(stage.window().gl(), options.screenWidth, options.screenHeight,
                             kScreenshotSamples);
    if (!target.ok()) {
        std::cerr << "minigames: cannot draw off screen at " << options.screenWidth << "x"
                  << options.screenHeight << '\n';
        return 1;
    }
    target.Bind();
    // Only the frame that is written is drawn: the frames before it are played, not drawn.
    FrameOutput output(stage.drawer(), nullptr);
    engine::Engine engine(registry);
    Configure(engine, options);
    engine::Autoplay autoplay(engine, nullptr, options.seed.value_or(kBotSeed));
    if (options.autoplay) engine.SetInputSource(&autoplay);
    stage.Attach(engine, output);
    engine.SetDrawer(nullptr);
    engine.LoadSceneNow(options.scene);
    ScriptPlayer player(script, std::cout);
    bool drawn = false;
    RunScriptedFrames(engine, options, player, [&] {
        engine.SetDrawer(&output);
        drawn = true;
    });
    if (!drawn && engine.activeScene()) stage.drawer().Draw(*engine.activeScene());

    std::vector<std::uint8_t> rgb;
    target.ReadRgb(rgb);
    if (const std::string problem = win::WritePng(options.screenshot, target.width(), target.height(), rgb);
        !problem.empty()) {
        std::cerr << "minigames: cannot write the screenshot '" << options.screenshot << "': " << problem
                  << '\n';
        return 1;
    }
    return 0;
}

int RunInteractive(const Options& options, const engine::SceneRegistry& registry,
                   const std::vector<engine::ScriptCommand>& script) {
    Stage stage;
    std::string error;
    if (!stage.Open({"Mini Games", options.screenWidth, options.screenHeight, options.fullscreen, false},
                    error)) {
        std::cerr << "minigames: " << error << " (without a display, try --screenshot or --headless)\n";
        return 1;
    }
    // Without a display SDL falls back on drawing off screen: playing unseen is of no use, unless
    // asked for.
    if (win::UsingOffscreenDriver() && !std::getenv("SDL_VIDEODRIVER")) {
        std::cerr << "minigames: there is no display to show the window on; try --screenshot or --headless\n";
        return 1;
    }
    // The clips outlive the device, whose thread plays from them until it is closed.
    const win::SoundClips clips(win::AudioDevice::kSampleRate);
    const std::unique_ptr<win::AudioDevice> device = options.mute ? nullptr : win::AudioDevice::Open();
    win::SilentOutput silence;
    win::SoundPlayer sounds(clips, device ? static_cast<win::SoundOutput&>(*device) : silence);
    FrameOutput output(stage.drawer(), &sounds);
    win::SdlInput devices(stage.window().handle(), options.mobile);

    engine::Engine engine(registry);
    Configure(engine, options);
    const win::PixelSize size = stage.window().DrawableSize();
    engine.input().SetScreenSize(size.width, size.height);
    // The devices; the bots, with --autoplay, or else the launcher's demo; the recorder of the session.
    engine::Autoplay autoplay(engine, &devices, options.seed.value_or(kBotSeed));
    AttractMode attract(engine, &devices, options.seed.value_or(kBotSeed));
    // A recording is of the player's own session: the demo, which changes scenes by itself, is off.
    engine::InputSource* played = options.autoplay         ? static_cast<engine::InputSource*>(&autoplay)
                                  : options.recordFile.empty() ? static_cast<engine::InputSource*>(&attract)
                                                               : &devices;
    std::ofstream recording;
    if (!options.recordFile.empty()) {
        recording.open(options.recordFile, std::ios::trunc);
        if (!recording) {
            std::cerr << "minigames: cannot write the recording '" << options.recordFile << "'\n";
            return 1;
        }
    }
    Options recorded = options;
    recorded.screenWidth = engine.input().ScreenWidth();
    recorded.screenHeight = engine.input().ScreenHeight();
    SessionRecorder recorder(recording, played, recorded, engine.prefs());
    engine.SetInputSource(options.recordFile.empty() ? played : &recorder);
    stage.Attach(engine, output);
    engine.LoadSceneNow(options.scene);

    ScriptPlayer player(script, std::cout);
    win::FrameClock clock(stage.window().RefreshRate(), stage.window().VsyncOn());
    auto done = [&] {
        return engine.QuitRequested() || (options.frames && engine.time().frameCount >= *options.frames);
    };
    while (!done() && !devices.QuitRequested()) {
        const float seconds = clock.Tick();
        player.Advance(engine);
        player.BeforeFrame(engine);
        recorder.SetFrameTime(seconds);
        engine.RunFrame(seconds);
        stage.window().Present();
    }
    return 0;
}

}  // namespace

int RunWindow(const Options& given, const engine::SceneRegistry& registry) {
    Options options = given;
    engine::ParsedScript script;
    if (!PrepareRun(options, registry, std::cerr, script)) return 2;
    return options.screenshot.empty() ? RunInteractive(options, registry, script.commands)
                                      : RunScreenshot(options, registry, script.commands);
}

}  // namespace app
