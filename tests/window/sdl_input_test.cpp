/*
 * Checks how SDL events become the engine's pointer, touches, keys, pauses and quit request, and
 * how the interface keeps its own presses from the game. A test registers its scenes, starts an
 * engine on one of them, pushes events into SDL's queue and runs frames, each of which takes up
 * what was queued before it. Watcher components in the scenes count what gets past the interface
 * into logs that the tests own. Scenes must be registered before the engine starts, because
 * starting loads one at once.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/components/interface_events.h"
#include "engine/components/ui_build.h"
#include "engine/window/sdl_input.h"
#include "engine/window/window.h"
#include "shell/back_button.h"
#include "shell/pause_menu.h"
#include "tests/window/offscreen_world.h"

namespace win = engine::window;
using engine::Key;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Expected positions below are worked out from this size: y is flipped as 360 minus the window's
// y, and finger fractions are multiplied by 640 and 360.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Counts what the game underneath the interface sees of the pointer and the touches.
struct PointerLog {
    int presses = 0;
    int releases = 0;
    // Counts frames with at least one touch, not touches: two fingers down for three frames add 3.
    int touchFrames = 0;
};

class PointerWatcher : public engine::Component {
public:
    // Must be set before the first frame, since OnFrame uses it unchecked. The log belongs to the
    // test, so its counts outlast the scene that the watcher is in.
    PointerLog* log = nullptr;
    void OnFrame() override {
        log->presses += input().PointerWentDown() ? 1 : 0;
        log->releases += input().PointerWentUp() ? 1 : 0;
        log->touchFrames += input().Touches().empty() ? 0 : 1;
    }
};

// A hidden window whose SDL events the tests push, read through the window's input source into
// an engine, with the interface's handling; as in the pack, every scene but "launcher" has the
// back button and the pause.
class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        UseOffscreenDevices();
        std::string error;
        window_ = win::Window::Open({"test", kWidth, kHeight, false, true}, error);
        ASSERT_TRUE(window_) << error;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
    }

    // Builds a new input source and engine on each call, so a test can start over for each of its
    // cases while the registered scenes stay. The mobile flag goes to the input source alone. No
    // screen size is set on the engine here, as it arrives with the input.
    engine::Engine& Start(const std::string& scene, bool mobile = false) {
        registry_.SetPackTable({"launcher", "game"});
        registry_.SetFinisher([](engine::Scene& s) {
            if (s.name() == "launcher") return;
            shell::AddBackButton(s);
            shell::AddPauseMenu(s);
        });
        input_ = std::make_unique<win::SdlInput>(window_->handle(), mobile);
        engine_ = std::make_unique<engine::Engine>(registry_);
        engine_->SetInputSource(input_.get());
        engine_->SetInterfaceHandler(&interface_);
        engine_->LoadSceneNow(scene);
        return *engine_;
    }

    // The builder keeps a reference to the log and uses it whenever the scene is loaded, which may
    // be long after this call, as when the back button leads to the launcher.
    void AddWatchedScene(const std::string& name, PointerLog& log) {
        registry_.Add(name, [&log](engine::Scene& scene) {
            scene.CreateObject("watcher").AddComponent<PointerWatcher>().log = &log;
        });
    }

    Uint32 WindowId() const { return SDL_GetWindowID(window_->handle()); }

    // Takes window coordinates, with the origin at the top left, as SDL reports them.
    void PushMouseButton(bool down, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = WindowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    void PushMouseMotion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = WindowId();
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }

    // Positions are fractions of the window from its top left corner. The finger id may be any
    // number, as the engine sees its own numbering from zero.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.windowID = WindowId();
        SDL_PushEvent(&event);
    }

    // The repeat flag marks the key-down events that a system sends while a key stays held.
    void PushKey(bool down, SDL_Keycode key, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = WindowId();
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = WindowId();
        event.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&event);
    }

    // Everything pushed since the last call arrives together in this one frame, so a press and a
    // release that should be seen apart need a frame between them.
    void Frame() { engine_->RunFrame(1.0f / 60.0f); }
    const engine::Input& input() { return engine_->input(); }

    // Window coordinates (origin top-left) of the back button's centre, where the pack puts it.
    static SDL_Point BackButtonCentre() {
        // The button is laid out in a separate engine with no window, so its place is known even
        // in tests whose scene lacks it. The screen size is set before loading, so that the scene
        // is built for the window's size.
        engine::SceneRegistry registry;
        registry.Add("probe", [](engine::Scene& scene) { shell::AddBackButton(scene); });
        engine::Engine probe(registry);
        probe.input().SetScreenSize(kWidth, kHeight);
        probe.LoadSceneNow("probe");
        const engine::ScreenRect rect =
            probe.activeScene()->Find("backButton")->GetComponent<engine::Button>()->Rect();
        // From a rectangle measured from the bottom to SDL's coordinates measured from the top.
        return {static_cast<int>(rect.x + rect.width / 2),
                kHeight - static_cast<int>(rect.y + rect.height / 2)};
    }

    // Looks the button up afresh each time, since a scene change may have removed it, and gives
    // null where the scene has none.
    const engine::Button* Back() const {
        const engine::GameObject* object = engine_->activeScene()->Find("backButton");
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }

    std::unique_ptr<win::Window> window_;
    engine::SceneRegistry registry_;
    engine::InterfaceEvents interface_;
    std::unique_ptr<win::SdlInput> input_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(WindowEvents, PointerPositionsAreDrawablePixelsFromTheBottomLeftCorner) {
    PointerLog log;
    AddWatchedScene("launcher", log);
    Start("launcher");
    const struct {
        int x, y;
        Vector2 expected;
    } cases[] = {{0, 0, {0, 360}}, {100, 50, {100, 310}}, {639, 359, {639, 1}}, {320, 180, {320, 180}}};
    // The flip is 360 - y, so window row 50 becomes 310 and the last row, 359, becomes 1. The top
    // row gives 360, the full height and not one less.
    for (const auto& c : cases) {
        PushMouseMotion(c.x, c.y);
        Frame();
        EXPECT_EQ(input().PointerPosition(), c.expected) << c.x << "," << c.y;
    }
    EXPECT_EQ(input().ScreenWidth(), kWidth);
    EXPECT_EQ(input().ScreenHeight(), kHeight);
}

TEST_F(WindowEvents, TheLeftMouseButtonIsThePrimaryPointer) {
    PointerLog log;
    AddWatchedScene("launcher", log);
    Start("launcher");
    PushMouseButton(true, 200, 100);
    Frame();
    EXPECT_TRUE(input().PointerWentDown());
    EXPECT_TRUE(input().PointerHeld());
    // Window row 100 is 360 - 100 = 260 from the bottom.
    EXPECT_EQ(input().PointerPosition(), Vector2(200, 260));
    EXPECT_TRUE(input().Touches().empty()) << "a mouse is no touch on a desktop";
    PushMouseButton(false, 210, 100);
    Frame();
    EXPECT_TRUE(input().PointerWentUp());
    EXPECT_FALSE(input().PointerHeld());
    // The button was down at the end of one frame and up in the next, yet each change is counted
    // in a single frame only.
    EXPECT_EQ(log.presses, 1);
    EXPECT_EQ(log.releases, 1);
}

// The scene is named "launcher" so that the finisher adds no back button or pause to it, leaving
// this button as the only one.
TEST_F(WindowEvents, AClickOnAButtonRunsItsOperation) {
    int clicks = 0;
    registry_.Add("launcher", [&clicks](engine::Scene& scene) {
        scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        auto& canvas = engine::AddCanvas(scene, "canvas");
        // Centred at (160, 270) from the bottom-left corner: window coordinates (160, 90).
        engine::AddButton(scene, canvas.gameObject(), "button", "Go", {{0.25f, 0.75f}, {}, {300, 150}},
                          [&clicks] { clicks += 1; });
    });
    Start("launcher");
    PushMouseButton(true, 160, 270);  // where the button would be with the origin at the top
    PushMouseButton(false, 160, 270);
    Frame();
    EXPECT_EQ(clicks, 0);
    // The release comes in a later frame and two pixels away, and is still a click because it
    // falls on the button that was pressed.
    PushMouseButton(true, 160, 90);
    Frame();
    PushMouseButton(false, 162, 92);
    Frame();
    EXPECT_EQ(clicks, 1);
}

struct BackCase {
    const char* name;
    // Says whether the pointer comes back to the button for the release or lets go away from it.
    bool releasedOnTheButton;
    const char* sceneAfter;
};

class BackButtonPresses : public WindowEvents, public ::testing::WithParamInterface<BackCase> {};

// The interface owns a press that starts on the button until its release, wherever that falls. The
// game's log must therefore stay empty even when the release is over open ground, where no button
// would have caught it.
TEST_P(BackButtonPresses, LeaveForTheLauncherWithoutReachingTheGame) {
    const BackCase& c = GetParam();
    PointerLog gameLog;
    PointerLog launcherLog;
    AddWatchedScene("game", gameLog);
    AddWatchedScene("launcher", launcherLog);
    Start("game");
    const SDL_Point centre = BackButtonCentre();
    PushMouseButton(true, centre.x, centre.y);
    Frame();
    ASSERT_TRUE(Back());
    EXPECT_TRUE(Back()->pressed);
    // The pointer leaves the button in both cases. In the first it then returns for the release,
    // all within one frame, which must still count as a click.
    PushMouseMotion(300, 200);
    const SDL_Point release = c.releasedOnTheButton ? centre : SDL_Point{300, 200};
    PushMouseButton(false, release.x, release.y);
    Frame();
    // One more frame lets the scene change take effect and gives the launcher's watcher a chance
    // to see a press left over from the game.
    Frame();
    EXPECT_EQ(engine_->activeScene()->name(), c.sceneAfter);
    EXPECT_EQ(gameLog.presses, 0);
    EXPECT_EQ(gameLog.releases, 0);
    EXPECT_EQ(launcherLog.presses, 0);
}

// The generated names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Releases, BackButtonPresses,
                         ::testing::Values(BackCase{"released_on_it", true, "launcher"},
                                           BackCase{"released_elsewhere", false, "game"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowEvents, AFingerOnTheBackButtonLeavesWithoutATouchReachingTheGame) {
    PointerLog gameLog;
    PointerLog launcherLog;
    AddWatchedScene("game", gameLog);
    AddWatchedScene("launcher", launcherLog);
    Start("game", true);
    const SDL_Point centre = BackButtonCentre();
    // Finger events take fractions, so the centre's pixels are divided by the window's size.
    const float x = static_cast<float>(centre.x) / kWidth;
    const float y = static_cast<float>(centre.y) / kHeight;
    PushFinger(SDL_FINGERDOWN, 7, x, y);
    Frame();
    // A hundredth of the width is 6.4 pixels, enough to put the touch through a moving phase that
    // must be hidden from the game as well.
    PushFinger(SDL_FINGERMOTION, 7, x + 0.01f, y);
    Frame();
    PushFinger(SDL_FINGERUP, 7, x, y);
    Frame();
    Frame();
    EXPECT_EQ(engine_->activeScene()->name(), "launcher");
    EXPECT_EQ(gameLog.presses + gameLog.releases, 0);
    EXPECT_EQ(gameLog.touchFrames, 0);
}

// The counterpart of the tests above: where there is no button, a click at the same place does
// reach the scene, so the zero counts there come from the button and not from a dead spot.
TEST_F(WindowEvents, TheLauncherHasNoBackButton) {
    PointerLog launcherLog;
    AddWatchedScene("launcher", launcherLog);
    Start("launcher");
    EXPECT_FALSE(Back());
    const SDL_Point centre = BackButtonCentre();
    PushMouseButton(true, centre.x, centre.y);
    PushMouseButton(false, centre.x, centre.y);
    Frame();
    EXPECT_EQ(launcherLog.presses, 1);
    EXPECT_EQ(engine_->activeScene()->name(), "launcher");
}

TEST_F(WindowEvents, ATapOnTheBackButtonLeavesToo) {
    PointerLog gameLog;
    PointerLog launcherLog;
    AddWatchedScene("game", gameLog);
    AddWatchedScene("launcher", launcherLog);
    Start("game");
    const SDL_Point centre = BackButtonCentre();
    const float x = static_cast<float>(centre.x) / kWidth;
    const float y = static_cast<float>(centre.y) / kHeight;
    PushFinger(SDL_FINGERDOWN, 7, x, y);
    Frame();
    // The touch is hidden from anyone who asks the engine's input, while the finger is still down.
    EXPECT_TRUE(input().Touches().empty());
    PushFinger(SDL_FINGERUP, 7, x, y);
    Frame();
    Frame();
    EXPECT_EQ(engine_->activeScene()->name(), "launcher");
    EXPECT_EQ(gameLog.presses, 0);
}

// Fingers 11 and 12 become touches 0 and 1 in the order they went down. The fractions (0.25, 0.5)
// give (160, 180), and (0.5, 0.25) gives x 320 and y 360 - 90 = 270.
TEST_F(WindowEvents, FingersAreTouchesThroughTheirPhasesAndTheFirstDrivesThePointer) {
    PointerLog log;
    AddWatchedScene("launcher", log);
    Start("launcher");
    PushFinger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
    Frame();
    ASSERT_EQ(input().Touches().size(), 1u);
    EXPECT_EQ(input().Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input().Touches()[0].fingerId, 0);
    EXPECT_EQ(input().Touches()[0].position, Vector2(160, 180));
    EXPECT_TRUE(input().PointerWentDown());

    PushFinger(SDL_FINGERMOTION, 11, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 12, 0.75f, 0.75f);
    Frame();
    ASSERT_EQ(input().Touches().size(), 2u);
    EXPECT_EQ(input().Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input().Touches()[0].position, Vector2(320, 270));
    EXPECT_EQ(input().Touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(input().Touches()[1].fingerId, 1);
    EXPECT_EQ(input().PointerPosition(), Vector2(320, 270)) << "the second finger leaves the pointer alone";

    // No events are pushed for this frame: fingers that are down stay listed and turn stationary.
    Frame();
    EXPECT_EQ(input().Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input().Touches()[1].phase, TouchPhase::Stationary);

    // A lifted finger is listed for one more frame as ended and then dropped. The other keeps its
    // number 1 and is not moved down to 0, so games can follow a finger by its id.
    PushFinger(SDL_FINGERUP, 11, 0.5f, 0.25f);
    Frame();
    ASSERT_EQ(input().Touches().size(), 2u);
    EXPECT_EQ(input().Touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input().PointerWentUp());
    Frame();
    ASSERT_EQ(input().Touches().size(), 1u);
    EXPECT_EQ(input().Touches()[0].fingerId, 1);
    // The second finger went down while the first drove the pointer, so it adds no press.
    EXPECT_EQ(log.presses, 1);
}

// If both events were applied at once, the touch would be over before a game could see it begin.
// The end is held back instead, so the tap takes two frames and is gone in the third.
TEST_F(WindowEvents, ATapWithinOneFrameBeginsInItAndEndsInTheNext) {
    PointerLog log;
    AddWatchedScene("launcher", log);
    Start("launcher");
    PushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(input().Touches().size(), 1u);
    EXPECT_EQ(input().Touches()[0].phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(input().Touches().size(), 1u);
    EXPECT_EQ(input().Touches()[0].phase, TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(input().Touches().empty());
}

// The mouse press appears as a touch and as the primary pointer together, and its release ends the
// touch in the same way as a lifted finger.
TEST_F(WindowEvents, OnAMobilePlatformTheMouseIsATouchToo) {
    PointerLog log;
    AddWatchedScene("launcher", log);
    Start("launcher", true);
    PushMouseButton(true, 320, 90);
    Frame();
    ASSERT_EQ(input().Touches().size(), 1u);
    EXPECT_EQ(input().Touches()[0].position, Vector2(320, 270));
    EXPECT_TRUE(input().PointerWentDown());
    PushMouseButton(false, 320, 90);
    Frame();
    ASSERT_EQ(input().Touches().size(), 1u);
    EXPECT_EQ(input().Touches()[0].phase, TouchPhase::Ended);
}

TEST_F(WindowEvents, KeysGoDownOnceAndUpOnceWhateverTheKeyRepeat) {
    PointerLog log;
    AddWatchedScene("launcher", log);
    Start("launcher");
    PushKey(true, SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(input().KeyWentDown(Key::Escape));
    // A repeated key-down leaves the key held without making it go down a second time.
    PushKey(true, SDLK_ESCAPE, true);
    Frame();
    EXPECT_FALSE(input().KeyWentDown(Key::Escape));
    EXPECT_TRUE(input().KeyHeld(Key::Escape));
    PushKey(false, SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(input().KeyWentUp(Key::Escape));
}

// No key or button release is pushed here, as a window without the focus may never be sent one.
// The releases seen below come from losing the focus alone; without them the axis would stay at 1
// after the player had let go.
TEST_F(WindowEvents, LosingTheFocusLetsGoOfHeldKeysAndTheButton) {
    PointerLog log;
    AddWatchedScene("launcher", log);
    Start("launcher");
    PushKey(true, SDLK_d);
    PushMouseButton(true, 100, 100);
    Frame();
    EXPECT_EQ(input().AxisRaw("Horizontal"), 1.0f);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_TRUE(input().KeyWentUp(Key::D));
    EXPECT_EQ(input().AxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(input().PointerWentUp());
}

// The window's ways of losing the focus each pause a game with the pack's pause; getting the focus
// back leaves it paused until the player resumes.
TEST_F(WindowEvents, LosingTheFocusOrMinimisingPausesTheGameUntilThePlayerResumes) {
    // Each pair takes the window away and brings it back.
    const struct {
        SDL_WindowEventID off;
        SDL_WindowEventID on;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
    };
    PointerLog log;
    AddWatchedScene("launcher", log);
    AddWatchedScene("game", log);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.off);
        engine::Engine& engine = Start("game");
        // Every case has a new engine, so the handler that lets the player resume must be set on
        // it again.
        engine.SetPausedFrameHandler(&shell::PauseMenu::WhilePaused);
        Frame();
        ASSERT_FALSE(engine.Paused());
        PushWindowEvent(c.off);
        Frame();
        EXPECT_TRUE(engine.Paused());
        // Read after the pausing frame, so that the exact comparison below shows that later frames
        // add no time at all.
        const float pausedAt = engine.time().time;
        PushWindowEvent(c.on);
        Frame();
        Frame();
        EXPECT_TRUE(engine.Paused()) << "regaining the focus leaves the game paused";
        EXPECT_EQ(engine.time().time, pausedAt);
        // The key goes down and up in frames of their own. By the end of the second the game has
        // resumed and its clock has moved on.
        PushKey(true, SDLK_p);
        Frame();
        PushKey(false, SDLK_p);
        Frame();
        EXPECT_FALSE(engine.Paused());
        EXPECT_GT(engine.time().time, pausedAt);
    }
}

TEST_F(WindowEvents, ClosingTheWindowAsksToQuit) {
    PointerLog log;
    AddWatchedScene("launcher", log);
    Start("launcher");
    EXPECT_FALSE(input_->QuitRequested());
    // Closing only raises a flag on the input source: the frame still runs, and stopping is left
    // to whoever drives the engine.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frame();
    EXPECT_TRUE(input_->QuitRequested());
}

// The mapping is a plain function, tested without a window. Several keycodes may share a key: the
// keypad's digits count as the digits, its Enter as Return and the system's back key as Escape. A
// keycode with no counterpart, such as F1, gives an empty optional.
TEST(KeyFromKeycode, MapsTheKeysTheGamesUse) {
    const struct {
        SDL_Keycode keycode;
        std::optional<Key> key;
    } cases[] = {
        {SDLK_a, Key::A},
        {SDLK_w, Key::W},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Digit0},
        {SDLK_7, Key::Digit7},
        {SDLK_KP_7, Key::Digit7},
        {SDLK_KP_0, Key::Digit0},
        {SDLK_UP, Key::Up},
        {SDLK_LEFT, Key::Left},
        {SDLK_SPACE, Key::Space},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_TAB, Key::Tab},
        {SDLK_F11, Key::F11},
        {SDLK_F1, std::nullopt},
        {SDLK_LSHIFT, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(win::KeyFromKeycode(c.keycode), c.key) << SDL_GetKeyName(c.keycode);
}

}  // namespace
