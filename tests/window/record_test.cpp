/*
 * Plays a scripted session through an SDL window, records it, replays the recording with the
 * headless runner and expects both to end in the same dump. Events go from SDL's queue through the
 * window's input source to the recorder, which stands between that source and the engine and
 * writes to a string as frames run. The helpers only queue events, so a frame has to run before
 * the game sees them. The last checks make sure the session did something, since two idle runs
 * would agree as well.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/headless.h"
#include "app/options.h"
#include "app/pack.h"
#include "app/session_recorder.h"
#include "app/trace.h"
#include "engine/components/interface_events.h"
#include "engine/components/ui.h"
#include "engine/window/sdl_input.h"
#include "engine/window/window.h"
#include "shell/pause_menu.h"
#include "tests/window/offscreen_world.h"

namespace win = engine::window;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A window session of the pack, played with SDL events as a player's devices give them, at uneven
// frame times, and recorded as the window records it.
class RecordedSession : public ::testing::Test {
protected:
    void SetUp() override {
        UseOffscreenDevices();
        std::string error;
        window_ = win::Window::Open({"test", kWidth, kHeight, false, true}, error);
        ASSERT_TRUE(window_) << error;
        // Opening the window queues events of its own; they are dropped here so that they reach
        // neither the first frame nor the recording.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        app::RegisterPack(registry_);
        // The recorder learns the scene, size, platform and seed from these options, while the
        // engine is given the same values directly below. The two sets must agree, or the replay
        // would start from a different state than the session did.
        options_.scene = "quiz";
        options_.screenWidth = kWidth;
        options_.screenHeight = kHeight;
        options_.mobile = true;
        options_.seed = 42;
        devices_ = std::make_unique<win::SdlInput>(window_->handle(), true);
        engine_ = std::make_unique<engine::Engine>(registry_);
        engine_->input().SetScreenSize(kWidth, kHeight);
        engine_->input().SetMobilePlatform(true);
        engine_->random().Seed(42);
        engine_->prefs().SetInt("Level", 2);  // where the player had got to
        // The recorder is handed the prefs here, so the level must be in them already. It also has
        // to be the engine's input source before the scene is loaded and the first frame runs.
        recorder_ =
            std::make_unique<app::SessionRecorder>(recording_, devices_.get(), options_, engine_->prefs());
        engine_->SetInputSource(recorder_.get());
        engine_->SetInterfaceHandler(&interface_);
        engine_->SetPausedFrameHandler(shell::PauseMenu::WhilePaused);
        engine_->LoadSceneNow("quiz");
    }

    // The recorder and the engine must get the same time, or the replay would step differently
    // from the session.
    void Frame(float seconds) {
        recorder_->SetFrameTime(seconds);
        engine_->RunFrame(seconds);
    }

    // Window coordinates of a control's centre.
    SDL_Point CentreOf(const std::string& path) {
        const engine::GameObject* object = engine_->activeScene()->Find(path);
        EXPECT_NE(object, nullptr) << path;
        // Widget rectangles count y from the bottom and SDL from the top: a centre 270 pixels up
        // in the 360 pixel window is at y 90 here.
        const engine::ScreenRect rect = object->GetComponent<engine::Widget>()->Rect();
        return {static_cast<int>(rect.x + rect.width / 2),
                kHeight - static_cast<int>(rect.y + rect.height / 2)};
    }

    void Push(const SDL_Event& event) {
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }

    // SDL gives finger positions as fractions of the window, so the pixel (320, 90) is sent as
    // (0.5, 0.25).
    void Finger(Uint32 type, SDL_Point at) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 3;
        event.tfinger.x = static_cast<float>(at.x) / kWidth;
        event.tfinger.y = static_cast<float>(at.y) / kHeight;
        event.tfinger.windowID = SDL_GetWindowID(window_->handle());
        Push(event);
    }

    void Key(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = SDL_GetWindowID(window_->handle());
        event.key.keysym.sym = key;
        Push(event);
    }

    std::unique_ptr<win::Window> window_;
    engine::SceneRegistry registry_;
    app::Options options_;
    std::unique_ptr<win::SdlInput> devices_;
    std::unique_ptr<engine::Engine> engine_;
    engine::InterfaceEvents interface_;
    std::ostringstream recording_;
    std::unique_ptr<app::SessionRecorder> recorder_;
};

}  // namespace

TEST_F(RecordedSession, ReplaysHeadlessToTheSameFinalDump) {
    const float frameTimes[] = {0.016f, 0.0171f, 0.0159f, 0.0333f, 0.0166f};
    int frame = 0;
    // The frame counter lives outside the lambda, so the five times keep cycling from one call to
    // the next: after frames(3) the next frame takes 0.0333.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i, ++frame) Frame(frameTimes[frame % 5]);
    };
    frames(3);
    const SDL_Point play = CentreOf("menuCanvas/playButton");
    Finger(SDL_FINGERDOWN, play);
    frames(1);
    Finger(SDL_FINGERUP, play);
    frames(20);
    for (SDL_Keycode digit : {SDLK_1, SDLK_2}) {
        Key(digit, true);
        frames(1);
        Key(digit, false);
        frames(2);
    }
    Key(SDLK_BACKSPACE, true);
    frames(1);
    Key(SDLK_BACKSPACE, false);
    frames(5);
    // The window loses the focus, which pauses the game, gets it back, and the player resumes.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = SDL_GetWindowID(window_->handle());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    frames(2);
    EXPECT_TRUE(engine_->Paused());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    frames(10);
    Key(SDLK_p, true);
    frames(1);
    Key(SDLK_p, false);
    frames(25);
    EXPECT_FALSE(engine_->Paused());
    const std::string windowDump = app::DumpLine(static_cast<long>(engine_->time().frameCount), *engine_);

    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("record_test_" + std::to_string(::getpid()) + ".txt");
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the runner opens it.
    std::ofstream(script) << recording_.str();
    // No scene, size or seed is set here: the replay can only match if the recording carries them.
    app::Options replay;
    replay.headless = true;
    replay.inputFile = script.string();
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(app::RunHeadless(replay, registry_, out, err), 0)
        << err.str() << recording_.str().substr(0, 400);
    std::filesystem::remove(script);
    // Only the last line of the runner's output is compared, whatever it prints before.
    std::string lastLine;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) lastLine = line;
    EXPECT_EQ(lastLine, windowDump);
    EXPECT_NE(windowDump.find(R"("prefs":{"Level":2})"), std::string::npos)
        << "the session started where the player was";
    const engine::GameObject* quiz = engine_->activeScene()->Find("gameCanvas");
    ASSERT_NE(quiz, nullptr) << "the tap on Play reached the game";
    // SDL's finger 3 is recorded as touch 0, because touches are numbered from zero and not by the
    // device's ids.
    EXPECT_NE(recording_.str().find("touch 0 "), std::string::npos) << "the finger is in the recording";
    EXPECT_NE(recording_.str().find("focus off"), std::string::npos) << "the pause is in the recording";
}
