#include "app/window_run.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/pack.h"
#include "app/trace.h"
#include "engine/engine.h"
#include "engine/script.h"
#include "engine/window/audio_device.h"
#include "engine/window/back_button.h"
#include "engine/window/font_atlas.h"
#include "engine/window/frame_clock.h"
#include "engine/window/png_file.h"
#include "engine/window/render_target.h"
#include "engine/window/scene_drawer.h"
#include "engine/window/sdl_input.h"
#include "engine/window/sound_player.h"
#include "engine/window/window.h"
#include "engine/window/window_interface.h"

namespace app {

namespace {

namespace win = engine::window;

constexpr const char* kLauncher = "launcher";
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr long kFramesWithoutScript = 60;
constexpr int kScreenshotSamples = 4;

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Runs a control's operation on the first active component of its class.
void CallOperation(engine::Engine& engine, const engine::ScriptCommand& command) {
    const auto* operation = engine.registry().FindOperation(command.name);
    engine::Scene* scene = engine.activeScene();
    if (!operation || !scene) return;
    for (const auto& object : scene->objects()) {
        if (!object->ActiveInHierarchy()) continue;
        for (const auto& component : object->components()) {
            if (component->enabled() && (*operation)(*component, command.argument)) return;
        }
    }
    engine.log().Error("call " + command.name + ": no active component of that class in the scene");
}

void QueueInput(engine::Input& input, const engine::ScriptCommand& command) {
    using Kind = engine::ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Press:
            input.QueuePointerDown(command.point);
            break;
        case Kind::Move:
            input.QueuePointerMove(command.point);
            break;
        case Kind::Release:
            input.QueuePointerUp(command.point);
            break;
        case Kind::Key:
            input.QueueKey(command.key, command.down);
            break;
        case Kind::Axis:
            input.QueueAxis(command.name, command.value);
            break;
        case Kind::Button:
            input.QueueButton(command.name, command.down);
            break;
        default:
            break;
    }
}

// Plays an input script one frame at a time, with the headless runner's meaning: commands up to
// the next wait are queued, calls run at the start of the next frame, waits count frames or
// seconds of unscaled time.
class ScriptPlayer {
public:
    explicit ScriptPlayer(const std::vector<engine::ScriptCommand>& commands) : commands_(commands) {}

    // Goes through the commands until one waits; false once the script is over.
    bool Advance(engine::Engine& engine) {
        using Kind = engine::ScriptCommand::Kind;
        for (;;) {
            if (framesLeft_ > 0) return true;
            if (waitingForTime_ && engine.time().unscaledTime + 1e-9 < waitUntil_) return true;
            waitingForTime_ = false;
            if (next_ >= commands_.size()) {
                calls_.clear();  // as in the headless runner, calls after the last wait never run
                return false;
            }
            const engine::ScriptCommand& command = commands_[next_++];
            switch (command.kind) {
                case Kind::WaitFrames:
                    framesLeft_ = command.frames;
                    break;
                case Kind::WaitSeconds:
                    waitingForTime_ = true;
                    waitUntil_ = engine.time().unscaledTime + command.seconds;
                    break;
                case Kind::Dump:
                    std::cout << DumpLine(static_cast<long>(engine.time().frameCount), engine) << '\n';
                    break;
                case Kind::Call:
                    calls_.push_back(&command);
                    break;
                default:
                    QueueInput(engine.input(), command);
                    break;
            }
        }
    }

    // Runs the calls due at the start of the frame about to run.
    void BeforeFrame(engine::Engine& engine) {
        for (const engine::ScriptCommand* call : calls_) CallOperation(engine, *call);
        calls_.clear();
        if (framesLeft_ > 0) --framesLeft_;
    }

private:
    const std::vector<engine::ScriptCommand>& commands_;
    std::size_t next_ = 0;
    long framesLeft_ = 0;
    bool waitingForTime_ = false;
    double waitUntil_ = 0.0;  // unscaled seconds
    std::vector<const engine::ScriptCommand*> calls_;
};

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

// Sets the engine up as the headless runner does, with the pack's rule for quitting.
void Configure(engine::Engine& engine, const Options& options) {
    engine.SetQuitHandler(LeaveMiniGameOrQuit);
    engine.input().SetScreenSize(options.screenWidth, options.screenHeight);
    engine.input().SetMobilePlatform(options.mobile);
    if (options.seed) engine.random().Seed(*options.seed);
    engine.prefs().Open(options.prefsFile.empty() ? engine::Prefs::DefaultPath()
                                                  : std::filesystem::path(options.prefsFile));
}

bool Done(engine::Engine& engine, const Options& options) {
    return engine.QuitRequested() || (options.frames && engine.time().frameCount >= *options.frames);
}

// What both ways of running draw with: the window, the fonts and the scene drawer, with the back
// button over every scene but the launcher.
class Stage {
public:
    // False, with the reason, when there is nothing to draw with.
    bool Open(const win::WindowSettings& settings, std::string& error) {
        window_ = win::Window::Open(settings, error);
        if (!window_) return false;
        if (!atlas_.Load(kRegularFont, kBoldFont, error))
            std::cerr << "minigames: " << error << "; no texts\n";
        drawer_.emplace(window_->gl(), atlas_);
        if (!drawer_->ok()) {
            error = drawer_->error();
            return false;
        }
        drawer_->AddOverlay(back_);
        return true;
    }

    win::Window& window() { return *window_; }
    win::SceneDrawer& drawer() { return *drawer_; }
    win::BackButton& back() { return back_; }

    // Draws the engine's frames with this stage, and shows the back button where it belongs.
    void Attach(engine::Engine& engine, engine::Drawer& output) {
        engine.SetDrawer(&output);
        engine.SetInterfaceHandler(&interface_);
        engine.SetSceneLoadedObserver([this](engine::Scene& scene) { interface_.OnSceneLoaded(scene); });
    }

private:
    std::unique_ptr<win::Window> window_;
    win::FontAtlas atlas_;
    win::BackButton back_;
    win::WindowInterface interface_{&back_, kLauncher};
    std::optional<win::SceneDrawer> drawer_;
};

// Runs frames at the fixed frame time until the script is over (or --frames N frames), as the
// headless runner does: without a script or --frames, 60 frames.
void RunScriptedFrames(engine::Engine& engine, const Options& options, ScriptPlayer& player) {
    long unscriptedFrames = options.inputFile.empty() && !options.frames ? kFramesWithoutScript : 0;
    while (!Done(engine, options)) {
        if (unscriptedFrames > 0) {
            --unscriptedFrames;
        } else if (!player.Advance(engine) && !options.frames) {
            break;
        }
        player.BeforeFrame(engine);
        engine.RunFrame(options.dt);
    }
}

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
    FrameOutput output(stage.drawer(), nullptr);
    engine::Engine engine(registry);
    Configure(engine, options);
    stage.Attach(engine, output);
    engine.LoadSceneNow(options.scene);
    ScriptPlayer player(script);
    RunScriptedFrames(engine, options, player);
    if (engine.time().frameCount == 0 && engine.activeScene()) stage.drawer().Draw(*engine.activeScene());

    std::vector<std::uint8_t> rgb;
    target.ReadRgb(rgb);
    if (!win::WritePng(options.screenshot, target.width(), target.height(), rgb)) {
        std::cerr << "minigames: cannot write the screenshot '" << options.screenshot << "'\n";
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
    const std::unique_ptr<win::AudioDevice> device = options.mute ? nullptr : win::AudioDevice::Open();
    win::SilentOutput silence;
    const win::SoundClips clips(win::AudioDevice::kSampleRate);
    win::SoundPlayer sounds(clips, device ? static_cast<win::SoundOutput&>(*device) : silence);
    FrameOutput output(stage.drawer(), &sounds);
    win::SdlInput devices(stage.window().handle(), options.mobile);
    devices.SetBackButton(&stage.back());

    engine::Engine engine(registry);
    Configure(engine, options);
    const win::PixelSize size = stage.window().DrawableSize();
    engine.input().SetScreenSize(size.width, size.height);
    engine.SetInputSource(&devices);
    stage.Attach(engine, output);
    engine.LoadSceneNow(options.scene);

    ScriptPlayer player(script);
    win::FrameClock clock(stage.window().RefreshRate(), stage.window().VsyncOn());
    while (!Done(engine, options) && !devices.QuitRequested()) {
        const float seconds = clock.Tick();
        player.Advance(engine);
        player.BeforeFrame(engine);
        engine.RunFrame(seconds);
        stage.window().Present();
    }
    return 0;
}

std::string KnownScenes(const engine::SceneRegistry& registry) {
    std::string names;
    for (const std::string& name : registry.Names()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

int RunWindow(const Options& options, const engine::SceneRegistry& registry) {
    if (!registry.FindBuilder(options.scene)) {
        std::cerr << "minigames: unknown scene '" << options.scene
                  << "'; known scenes: " << KnownScenes(registry) << '\n';
        return 2;
    }
    engine::ParsedScript script;
    if (!options.inputFile.empty()) {
        std::string text;
        if (!ReadFile(options.inputFile, text)) {
            std::cerr << "minigames: cannot read the input script '" << options.inputFile << "'\n";
            return 2;
        }
        script = engine::ParseScript(text, registry);
        if (script.error) {
            std::cerr << options.inputFile << ":" << script.error->line << ": " << script.error->message
                      << '\n';
            return 2;
        }
    }
    return options.screenshot.empty() ? RunInteractive(options, registry, script.commands)
                                      : RunScreenshot(options, registry, script.commands);
}

}  // namespace app
