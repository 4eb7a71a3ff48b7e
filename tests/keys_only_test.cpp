#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pack.h"
#include "duels/boxing/boxing_manager.h"
#include "engine/components/interface_events.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/play/script.h"
#include "shell/exit_confirmation.h"
#include "shell/pause_menu.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The pack played with the keyboard or a pad alone: no pointer event is ever queued.
struct KeysOnly {
    engine::SceneRegistry registry;
    std::unique_ptr<engine::Engine> engine;
    engine::InterfaceEvents interface;

    KeysOnly() {
        app::RegisterPack(registry);
        engine = std::make_unique<engine::Engine>(registry);
        engine->SetInterfaceHandler(&interface);
        engine->SetPausedFrameHandler(shell::PauseMenu::WhilePaused);
        engine->SetQuitHandler(app::LeaveMiniGameOrQuit);
        engine->LoadSceneNow("launcher");
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame(kFrame);
    }
    void Key(engine::Key key) {
        engine->input().QueueKey(key, true);
        Frames(1);
        engine->input().QueueKey(key, false);
        Frames(2);
    }
    void Pad(engine::PadButton button) {
        engine->input().QueuePad(button, true);
        Frames(1);
        engine->input().QueuePad(button, false);
        Frames(2);
    }
    std::string Scene() const { return engine->activeScene()->name(); }
    std::string Focused() const {
        const engine::Button* button = interface.FocusedButton();
        return button ? button->gameObject().name() : "(none)";
    }
};

}  // namespace

// From the launcher, Tab walks the tiles in reading order and Return opens the focused one; in
// every mini-game the pad's B (or Escape, where the game gives it no other use) leads back.
TEST(KeysOnly, EveryMiniGameOpensFromTheLauncherAndLeadsBack) {
    const std::vector<std::string> tiles = {"cricket",     "runner", "archer",   "quiz",   "fighter",
                                            "linedefence", "boxing", "gangster", "sniper", "swordarena"};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(tiles[i]);
        KeysOnly pack;
        EXPECT_EQ(pack.Focused(), "cricket") << "the first tile has the focus";
        for (std::size_t step = 0; step < i; ++step) pack.Key(engine::Key::Tab);
        EXPECT_EQ(pack.Focused(), tiles[i]);
        pack.Key(engine::Key::Return);
        ASSERT_EQ(pack.Scene(), tiles[i]);
        pack.Frames(30);
        pack.Pad(engine::PadButton::B);
        EXPECT_EQ(pack.Scene(), "launcher");
    }
}

// The arrows move the focus to the nearest tile that way; Shift+Tab goes back in reading order.
TEST(KeysOnly, TheArrowsMoveTheFocusByPlaceAndShiftTabGoesBack) {
    KeysOnly pack;
    const struct {
        engine::Key key;
        const char* focused;
    } steps[] = {{engine::Key::Right, "runner"},       {engine::Key::Down, "quiz"},
                 {engine::Key::Left, "archer"},        {engine::Key::Down, "fighter"},
                 {engine::Key::Up, "archer"},          {engine::Key::Up, "cricket"},
                 {engine::Key::Up, "fullScreenButton"}};
    for (const auto& step : steps) {
        pack.Key(step.key);
        EXPECT_EQ(pack.Focused(), step.focused);
    }
    // The settings come first in reading order: Shift+Tab from the first goes round to the last tile.
    pack.engine->input().QueueKey(engine::Key::Shift, true);
    pack.Key(engine::Key::Tab);
    EXPECT_EQ(pack.Focused(), "swordarena");
    pack.engine->input().QueueKey(engine::Key::Shift, false);
    pack.Key(engine::Key::Tab);
    EXPECT_EQ(pack.Focused(), "fullScreenButton");
}

// The exit dialog keeps the focus to itself, on its safe answer first.
TEST(KeysOnly, TheExitDialogIsAnsweredByKeys) {
    KeysOnly pack;
    pack.Key(engine::Key::Escape);
    EXPECT_EQ(pack.Focused(), "noButton");
    pack.Key(engine::Key::Return);
    EXPECT_FALSE(
        pack.engine->activeScene()->FindObjectOfType<shell::ExitConfirmation>()->dialog->ActiveSelf());
    EXPECT_FALSE(pack.engine->QuitRequested());
    pack.Key(engine::Key::Escape);
    pack.Key(engine::Key::Left);
    EXPECT_EQ(pack.Focused(), "yesButton");
    pack.Key(engine::Key::Return);
    EXPECT_TRUE(pack.engine->QuitRequested());
}

// In play, the keys keep the game's meanings; the pause screen takes the focus while it shows.
TEST(KeysOnly, ThePauseScreenByPadAndKeys) {
    KeysOnly pack;
    pack.engine->LoadSceneNow("sniper");
    pack.Frames(10);
    EXPECT_EQ(pack.Focused(), "(none)") << "nothing to focus in play";
    pack.Pad(engine::PadButton::Start);
    ASSERT_TRUE(pack.engine->Paused());
    EXPECT_EQ(pack.Focused(), "resumeButton");
    pack.Key(engine::Key::Space);
    EXPECT_FALSE(pack.engine->Paused()) << "Space pressed the focused Resume";
}

// The pad in play: the left stick and the D-pad give the axes, A the button "Jump" and the press
// that a tap gives.
TEST(KeysOnly, ThePadGivesTheAxesTheJumpAndTheTap) {
    KeysOnly pack;
    pack.engine->LoadSceneNow("sniper");
    pack.Frames(5);
    engine::Input& input = pack.engine->input();
    input.QueueStick(engine::Stick::Left, {0.8f, -0.1f});
    pack.Frames(1);
    EXPECT_FLOAT_EQ(input.AxisRaw("Horizontal"), 0.8f);
    EXPECT_EQ(input.AxisRaw("Vertical"), 0.0f) << "inside the dead zone";
    input.QueueStick(engine::Stick::Left, {});
    input.QueuePad(engine::PadButton::Up, true);
    pack.Frames(1);
    EXPECT_EQ(input.AxisRaw("Vertical"), 1.0f);
    input.QueuePad(engine::PadButton::Up, false);
    input.QueuePad(engine::PadButton::A, true);
    pack.Frames(1);
    EXPECT_TRUE(input.ButtonWentDown("Jump"));
    pack.Frames(1);
    EXPECT_TRUE(input.PointerHeld()) << "A holds a press in the middle of the screen";
    input.QueuePad(engine::PadButton::A, false);
    pack.Frames(2);
    EXPECT_FALSE(input.PointerHeld());
}

TEST(KeysOnly, PadScriptCommandsParseAndBadOnesAreRefused) {
    engine::SceneRegistry registry;
    const engine::ParsedScript good =
        engine::ParseScript("pad A down\npad RightStick 0.5 -1\npad Start up\n", registry);
    ASSERT_FALSE(good.error.has_value());
    ASSERT_EQ(good.commands.size(), 3u);
    EXPECT_EQ(good.commands[0].pad, engine::PadButton::A);
    EXPECT_TRUE(good.commands[0].down);
    EXPECT_EQ(good.commands[1].stick, engine::Stick::Right);
    EXPECT_EQ(good.commands[1].point.y, -1.0f);
    for (const char* bad :
         {"pad Z down\n", "pad A sideways\n", "pad LeftStick 2 0\n", "pad LeftStick x 0\n", "pad\n"}) {
        EXPECT_TRUE(engine::ParseScript(bad, registry).error.has_value()) << bad;
    }
}

// A point, a hit or a crash asks the window for a short rumble; the strongest of a frame is kept.
TEST(KeysOnly, APointAsksForARumble) {
    KeysOnly pack;
    engine::Engine& engine = *pack.engine;
    engine.Rumble(0.2f, 0.1f);
    engine.Rumble(0.7f, 0.3f);
    engine.Rumble(0.5f, 0.2f);
    const engine::Engine::RumbleAsked asked = engine.TakeRumble();
    EXPECT_EQ(asked.strength, 0.7f);
    EXPECT_EQ(asked.seconds, 0.3f);
    EXPECT_EQ(engine.TakeRumble().strength, 0.0f);

    engine.LoadSceneNow("boxing");
    pack.Frames(2);
    engine.TakeRumble();
    ASSERT_TRUE(engine.registry().FindBuilder("boxing"));
    engine.activeScene()->FindObjectOfType<duels::boxing::BoxingManager>()->PlayerScores(1);
    EXPECT_GT(engine.TakeRumble().strength, 0.0f);
}
