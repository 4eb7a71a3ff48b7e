#include "app/window_run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/attract_mode.h"
#include "app/script_player.h"
#include "app/session_recorder.h"
#include "app/window_icon.h"
#include "app/window_place.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "engine/play/autoplay.h"
#include "engine/play/script.h"
#include "engine/window/audio_device.h"
#include "engine/window/font_atlas.h"
#include "engine/window/frame_clock.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/pack_fonts.h"
#include "engine/window/png_file.h"
#include "engine/window/render_target.h"
#include "engine/window/resolving_target.h"
#include "engine/window/scene_drawer.h"
#include "engine/window/sdl_input.h"
#include "engine/window/sound_player.h"
#include "engine/window/window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>

#include "web/page.h"
#endif

namespace app {

namespace {

namespace win = engine::window;

constexpr int kScreenshotSamples = 4;
constexpr int kUnseenWindowSide = 16;
constexpr unsigned kBotSeed = 1;
constexpr float kGameFrameSeconds = static_cast<float>(win::FramePacer::kGameFrameSeconds);

// The display's refresh rate: as --refresh gives it, else as the system reports it.
int DisplayHz(const win::Window& window, const Options& options) {
    return options.refreshHz ? *options.refreshHz : window.RefreshRate();
}

// Draws each frame and plays the sounds its audio sources asked for.
class FrameOutput : public engine::Drawer {
public:
    FrameOutput(const win::Gl& gl, win::SceneDrawer& drawer, win::SoundPlayer* sounds)
        : gl_(gl), drawer_(drawer), sounds_(sounds) {
#ifdef __EMSCRIPTEN__
        // A browser that draws in software sets up each instance of a call as a draw of its own.
        drawer_.SetMergingMeshes(true);
#endif
    }
    void Draw(engine::Scene& scene) override {
#ifdef __EMSCRIPTEN__
        DrawOnCanvas(scene);
#else
        drawer_.Draw(scene);
#endif
        if (sounds_) sounds_->Update(scene);
    }

private:
#ifdef __EMSCRIPTEN__
    static constexpr int kWorldSamples = 4;

    // A frame with meshes draws its world multisampled, resolved into the canvas, and its
    // interface straight onto the canvas: only the meshes' edges gain from the samples.
    void DrawOnCanvas(engine::Scene& scene) {
        const engine::Input& input = scene.engine().input();
        const win::ResolvingTarget* target = win::SceneDrawer::DrawsMeshes(scene)
                                                 ? WorldTarget(input.ScreenWidth(), input.ScreenHeight())
                                                 : nullptr;
        if (!target) {
            gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
            drawer_.Draw(scene);
            return;
        }
        target->Bind();
        drawer_.DrawWorld(scene);
        target->ResolveIntoWindow();
        drawer_.DrawInterface(scene);
    }

    // Made again when the canvas changes size. Where the canvas does not take the samples, the world
    // is drawn without them, still with depth; null where not even that can be made.
    const win::ResolvingTarget* WorldTarget(int width, int height) {
        if (!worldTarget_ || worldTarget_->width() != width || worldTarget_->height() != height) {
            for (const int samples : {kWorldSamples, 0}) {
                worldTarget_.reset();
                worldTarget_.emplace(gl_, width, height, samples);
                if (worldTarget_->ok()) break;
                std::cerr << "minigames: cannot draw meshes with " << samples << " samples here\n";
            }
        }
        return worldTarget_->ok() ? &*worldTarget_ : nullptr;
    }

    std::optional<win::ResolvingTarget> worldTarget_;
#endif
    const win::Gl& gl_;
    win::SceneDrawer& drawer_;
    win::SoundPlayer* sounds_;
};

// What both ways of running draw with: the window, the fonts and the scene drawer.
class Stage {
public:
    // False, with the reason, when there is nothing to draw with.
    bool Open(const win::WindowSettings& settings, std::string& error,
              std::optional<win::WindowPosition> position = std::nullopt) {
        window_ = win::Window::Open(settings, error, position);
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

// Draws the written frame into a target of its own, made as the frame is drawn: at the screen size
// in force then, which a script may change, and multisampled only for a frame with meshes, since
// the shapes and texts smooth their own edges and the samples would only cost memory and time.
class ScreenshotOutput : public engine::Drawer {
public:
    explicit ScreenshotOutput(Stage& stage) : stage_(stage) {}

    void Draw(engine::Scene& scene) override {
        const engine::Input& input = scene.engine().input();
        const int samples = win::SceneDrawer::DrawsMeshes(scene) ? kScreenshotSamples : 0;
        if (!MakeTarget(input.ScreenWidth(), input.ScreenHeight(), samples)) return;
        stage_.drawer().Draw(scene);
    }

    // Null when the target could not be made.
    win::RenderTarget* target() { return target_ && target_->ok() ? &*target_ : nullptr; }

private:
    bool MakeTarget(int width, int height, int samples) {
        if (target_ && target_->width() == width && target_->height() == height && askedSamples_ == samples)
            return target_->ok();
        target_.reset();
        target_.emplace(stage_.window().gl(), width, height, samples);
        askedSamples_ = samples;  // the target has fewer where the context allows fewer
        if (!target_->ok()) {
            std::cerr << "minigames: cannot draw off screen at " << width << "x" << height << '\n';
            return false;
        }
        target_->Bind();
        return true;
    }

    Stage& stage_;
    std::optional<win::RenderTarget> target_;
    int askedSamples_ = 0;
};

int RunScreenshot(const Options& options, const engine::SceneRegistry& registry,
                  const std::vector<engine::ScriptCommand>& script, std::shared_ptr<void>* keepOpen) {
    win::PreferOffscreenDriverWithoutDisplay();
    const auto kept = std::make_shared<Stage>();
    if (keepOpen) *keepOpen = kept;
    Stage& stage = *kept;
    std::string error;
    win::WindowSettings offscreen;
    // The picture is drawn into a target of its own: the window's surface is never drawn into.
    offscreen.width = kUnseenWindowSide;
    offscreen.height = kUnseenWindowSide;
    offscreen.hidden = true;
    if (!stage.Open(offscreen, error)) {
        std::cerr << "minigames: " << error << '\n';
        return 1;
    }
    // Only the frame that is written is drawn: the frames before it are played, not drawn.
    ScreenshotOutput output(stage);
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
    if (!drawn && engine.activeScene()) output.Draw(*engine.activeScene());
    win::RenderTarget* target = output.target();
    if (!target) return 1;

    std::vector<std::uint8_t> rgb;
    target->ReadRgb(rgb);
    if (const std::string problem = win::WritePng(options.screenshot, target->width(), target->height(), rgb);
        !problem.empty()) {
        std::cerr << "minigames: cannot write the screenshot '" << options.screenshot << "': " << problem
                  << '\n';
        return 1;
    }
    return 0;
}

// A game played in the window: its sound, its input devices (or the bots, with --autoplay, or the
// launcher's demo), the recorder of the session and the engine, a frame at a time.
class Play {
public:
    Play(Stage& stage, const Options& options, const engine::SceneRegistry& registry,
         const std::vector<engine::ScriptCommand>& script, std::ostream& recording)
        : stage_(stage),
          options_(options),
          clips_(win::AudioDevice::kSampleRate),
          device_(options.mute ? nullptr : win::AudioDevice::Open()),
          sounds_(clips_, device_ ? static_cast<win::SoundOutput&>(*device_) : silence_),
          output_(stage.window().gl(), stage.drawer(), &sounds_),
          devices_(stage.window().handle(), options.mobile),
          engine_(registry),
          autoplay_(engine_, &devices_, options.seed.value_or(kBotSeed)),
          attract_(engine_, &devices_, options.seed.value_or(kBotSeed)),
          player_(script, std::cout),
          pacer_(DisplayHz(stage.window(), options)) {
        Configure(engine_, options);
        const win::PixelSize size = stage.window().DrawableSize();
        engine_.input().SetScreenSize(size.width, size.height);
        // A recording is of the player's own session: the demo, which changes scenes by itself, is off.
        engine::InputSource* played = options.autoplay ? static_cast<engine::InputSource*>(&autoplay_)
                                      : options.recordFile.empty()
                                          ? static_cast<engine::InputSource*>(&attract_)
                                          : &devices_;
        Options recorded = options;
        recorded.screenWidth = engine_.input().ScreenWidth();
        recorded.screenHeight = engine_.input().ScreenHeight();
        recorder_.emplace(recording, played, recorded, engine_.prefs());
        engine_.SetInputSource(options.recordFile.empty() ? played : &*recorder_);
        stage.Attach(engine_, output_);
        engine_.LoadSceneNow(options.scene);
    }

    engine::Engine& engine() { return engine_; }

    bool Over() {
        return engine_.QuitRequested() || devices_.QuitRequested() ||
               (options_.frames && engine_.time().frameCount >= *options_.frames);
    }

    // One frame of the display: the game frames that real time asks for, each 1/60 s long (a
    // faster display shows the latest one again), then the picture.
    void DisplayFrame(double realSeconds) {
        const int due = pacer_.GameFramesDue(realSeconds);
        for (int frame = 0; frame < due && !Over(); ++frame) GameFrame(kGameFrameSeconds);
        if (due == 0 && engine_.activeScene()) stage_.drawer().Draw(*engine_.activeScene());
        stage_.window().Present();
    }

    // One game frame of `seconds`, drawn but not yet shown.
    void GameFrame(float seconds) {
        player_.Advance(engine_);
        player_.BeforeFrame(engine_);
        recorder_->SetFrameTime(seconds);
        engine_.RunFrame(seconds);
        if (engine_.TakeFullScreenToggle()) ToggleFullScreen();
        if (device_) device_->SetPaused(engine_.Paused());  // the sound stops with the game
        Rumble(engine_.TakeRumble());
    }

private:
    void Rumble(engine::Engine::RumbleAsked asked) {
        // The demo's bots shake no one's hands.
        if (asked.strength <= 0.0f || attract_.InDemo() ||
            engine_.prefs().GetInt(engine::Engine::kVibrationSetting, 1) == 0)
            return;
        const int milliseconds = static_cast<int>(asked.seconds * 1000.0f);
        devices_.Rumble(asked.strength, milliseconds);
#ifdef __EMSCRIPTEN__
        web::Vibrate(milliseconds);
#endif
    }

    void ToggleFullScreen() {
#ifdef __EMSCRIPTEN__
        // The page asks the browser itself, while the click that asked still counts as the player's.
        web::FullScreenAsked();
#else
        win::ToggleFullscreen(stage_.window().handle());
#endif
    }

    Stage& stage_;
    const Options& options_;
    // The clips outlive the device, whose thread plays from them until it is closed.
    win::SoundClips clips_;
    std::unique_ptr<win::AudioDevice> device_;
    win::SilentOutput silence_;
    win::SoundPlayer sounds_;
    FrameOutput output_;
    win::SdlInput devices_;
    engine::Engine engine_;
    engine::Autoplay autoplay_;
    AttractMode attract_;
    std::optional<SessionRecorder> recorder_;
    ScriptPlayer player_;
    win::FramePacer pacer_;
};

#ifdef __EMSCRIPTEN__
// In a page the browser calls every frame, at the display's pace, long after the call that set
// the page up has returned: the page's play keeps its own copies of what it runs on. A run of a
// set number of frames (--frames N) measures instead: its frames follow one another as fast as the
// browser draws them, at the fixed frame time, and the page learns how long they took.
class PagePlay {
public:
    PagePlay(std::shared_ptr<Stage> stage, const Options& options, const engine::SceneRegistry& registry,
             const std::vector<engine::ScriptCommand>& script)
        : stage_(std::move(stage)),
          options_(options),
          registry_(registry),
          script_(script),
          play_(*stage_, options_, registry_, script_, noRecording_) {
        // A page has nothing to close: leaving the launcher shows it afresh.
        play_.engine().SetQuitHandler(
            [](engine::Engine& engine) { engine.LoadScene(std::string_view("launcher")); });
        play_.engine().SetSceneLoadedObserver([](engine::Scene& scene) { web::SceneLoaded(scene.name()); });
        web::SceneLoaded(play_.engine().activeScene()->name());
        web::Expose(&play_.engine());
    }

    static void RunFrame(void* self) { static_cast<PagePlay*>(self)->Frame(); }

private:
    void Frame() {
        const double now = emscripten_get_now() / 1000.0;
        const bool first = firstFrameStart_ < 0.0;
        if (first) {
            firstFrameStart_ = now;
            if (options_.frames) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
        }
        const double seconds = first ? kGameFrameSeconds : now - lastFrameStart_;
        lastFrameStart_ = now;
        if (options_.frames) {
            play_.GameFrame(options_.dt);
            WaitForTheDrawing();
        } else {
            // The browser keeps showing what was drawn last when a frame draws nothing.
            const int due = pacer_.GameFramesDue(std::min(seconds, double{win::FrameClock::kLongestFrame}));
            for (int frame = 0; frame < due && !play_.Over(); ++frame) play_.GameFrame(kGameFrameSeconds);
        }
        if (first) web::FirstFrameShown();
        if (play_.Over()) {
            emscripten_cancel_main_loop();
            web::FramesDone(play_.engine().time().frameCount,
                            emscripten_get_now() / 1000.0 - firstFrameStart_);
        }
    }

    // A measured frame counts until it is drawn, not just until its drawing is handed on: reading
    // a pixel back waits for it.
    void WaitForTheDrawing() {
        std::uint8_t pixel[4];
        stage_->window().gl().ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }

    const std::shared_ptr<Stage> stage_;
    const Options options_;
    const engine::SceneRegistry registry_;
    const std::vector<engine::ScriptCommand> script_;
    std::ofstream noRecording_;  // a page records no sessions
    Play play_;
    double firstFrameStart_ = -1.0;
    double lastFrameStart_ = 0.0;
    win::FramePacer pacer_{options_.refreshHz.value_or(win::FramePacer::kGameFramesPerSecond)};
};
#endif

#ifndef __EMSCRIPTEN__
// The window as the player left it at the last launch, unless the command line says otherwise.
struct Launch {
    win::WindowSettings settings;
    std::optional<win::WindowPosition> position;
};

Launch WindowFor(const Options& options, const std::optional<WindowPlace>& remembered) {
    Launch launch;
    win::WindowSettings& settings = launch.settings;
    settings.width = options.screenWidth;
    settings.height = options.screenHeight;
    settings.fullscreen = options.fullscreen;
    if (!remembered) return launch;
    if (!options.screenGiven) {
        settings.width = remembered->width;
        settings.height = remembered->height;
        launch.position = win::WindowPosition{remembered->x, remembered->y};
    }
    settings.fullscreen = options.fullscreen || remembered->fullscreen;
    return launch;
}

// The place to remember: the window's own, or, while it fills the screen, the one it had before.
WindowPlace PlaceToRemember(const win::Window& window, const Launch& launched) {
    const win::WindowFrame frame = window.Frame();
    WindowPlace place{frame.x, frame.y, frame.width, frame.height, frame.fullscreen};
    if (frame.fullscreen) {
        place.width = launched.settings.width;
        place.height = launched.settings.height;
        place.x = launched.position ? launched.position->first : 0;
        place.y = launched.position ? launched.position->second : 0;
    }
    place.width = std::clamp(place.width, kSmallestWindow, kLargestWindow);
    place.height = std::clamp(place.height, kSmallestWindow, kLargestWindow);
    return place;
}
#endif

int RunInteractive(const Options& given, const engine::SceneRegistry& registry,
                   const std::vector<engine::ScriptCommand>& script, std::shared_ptr<void>* keepOpen) {
    const Options options = WithALaunchSeed(given);
    auto stage = std::make_shared<Stage>();
    if (keepOpen) *keepOpen = stage;
    std::string error;
#ifdef __EMSCRIPTEN__
    win::WindowSettings settings;
    settings.width = options.screenWidth;
    settings.height = options.screenHeight;
    settings.fullscreen = options.fullscreen;
    const std::optional<win::WindowPosition> position;
#else
    // Kept beside the progress; a run whose progress is kept in memory remembers nothing.
    const std::filesystem::path placeFile = WindowPlaceFile(
        options.prefsFile.empty() ? engine::Prefs::DefaultPath() : std::filesystem::path(options.prefsFile));
    const Launch launch = WindowFor(options, ReadWindowPlace(placeFile));
    const win::WindowSettings& settings = launch.settings;
    const std::optional<win::WindowPosition>& position = launch.position;
#endif
    if (!stage->Open(settings, error, position)) {
#ifdef __EMSCRIPTEN__
        web::CannotStart(error);
#else
        std::cerr << "minigames: " << error << " (without a display, try --screenshot or --headless)\n";
#endif
        return 1;
    }
#ifdef __EMSCRIPTEN__
    // The play lasts as long as the page.
    auto* page = new PagePlay(std::move(stage), options, registry, script);
    emscripten_set_main_loop_arg(&PagePlay::RunFrame, page, 0, false);
    return 0;
#else
    // Without a display SDL falls back on drawing off screen: playing unseen is of no use, unless
    // asked for.
    if (win::UsingOffscreenDriver() && !std::getenv("SDL_VIDEODRIVER")) {
        std::cerr << "minigames: there is no display to show the window on; try --screenshot or --headless\n";
        return 1;
    }
    std::ofstream recording;
    if (!options.recordFile.empty()) {
        recording.open(options.recordFile, std::ios::trunc);
        if (!recording) {
            std::cerr << "minigames: cannot write the recording '" << options.recordFile << "'\n";
            return 1;
        }
    }
    SetPackIcon(stage->window());
    if (position && !win::Window::OnADisplay(stage->window().Frame())) stage->window().MoveToTheMiddle();
    // With --refresh the clock, not the display's vsync, keeps the display frames to the rate given.
    if (options.refreshHz) stage->window().StopVsync();
    // The clock runs while the play is set up (the sounds made, the scene loaded): that time counts
    // towards the first frame's period instead of coming before it.
    win::FrameClock clock(DisplayHz(stage->window(), options), stage->window().VsyncOn());
    Play play(*stage, options, registry, script, recording);
    while (!play.Over()) play.DisplayFrame(clock.Tick());
    WriteWindowPlace(placeFile, PlaceToRemember(stage->window(), launch));
    return 0;
#endif
}

}  // namespace

int RunWindow(const Options& given, const engine::SceneRegistry& registry, std::shared_ptr<void>* keepOpen) {
    Options options = given;
    engine::ParsedScript script;
    if (!PrepareRun(options, registry, std::cerr, script)) return 2;
    return options.screenshot.empty() ? RunInteractive(options, registry, script.commands, keepOpen)
                                      : RunScreenshot(options, registry, script.commands, keepOpen);
}

}  // namespace app
