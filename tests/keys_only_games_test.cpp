#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pack.h"
#include "archer/bow_player.h"
#include "archer/ui_controller.h"
#include "common/number_text.h"
#include "cricket/game_manager.h"
#include "duels/match_manager.h"
#include "engine/components/interface_events.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "fighter/manager.h"
#include "fighter/sound_setting.h"
#include "linedefence/m_game_manager.h"
#include "quiz/game.h"
#include "runner/player_controller.h"
#include "shell/pause_menu.h"
#include "sniper/bullet_control.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One mini-game played with the keyboard or a pad alone: no pointer event is ever queued.
struct KeysOnlyGame {
    engine::SceneRegistry registry;
    std::unique_ptr<engine::Engine> engine;
    engine::InterfaceEvents interface;

    explicit KeysOnlyGame(const std::string& scene) {
        app::RegisterPack(registry);
        engine = std::make_unique<engine::Engine>(registry);
        engine->SetInterfaceHandler(&interface);
        engine->SetPausedFrameHandler(shell::PauseMenu::WhilePaused);
        engine->SetQuitHandler(app::LeaveMiniGameOrQuit);
        engine->LoadSceneNow(scene);
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame(kFrame);
    }
    void Key(engine::Key key, int held = 1) {
        engine->input().QueueKey(key, true);
        Frames(held);
        engine->input().QueueKey(key, false);
        Frames(2);
    }
    void Pad(engine::PadButton button, int held = 1) {
        engine->input().QueuePad(button, true);
        Frames(held);
        engine->input().QueuePad(button, false);
        Frames(2);
    }
    engine::Scene& Scene() const { return *engine->activeScene(); }
    std::string Focused() const {
        const engine::Button* button = interface.FocusedButton();
        return button ? button->gameObject().name() : "(none)";
    }
    template <typename T>
    T& Find() const {
        T* found = Scene().FindObjectOfType<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
};

// A mini-game from its start to its end screen and round again. `start` and `restart` press the
// focused control (or the game's own key); `play` plays a little by keys; `end` brings the end
// about the way play would (a crash, a lost point), where playing to it takes minutes.
struct GameRun {
    const char* scene;
    const char* startFocus;  // "(none)": the game starts in play
    std::function<void(KeysOnlyGame&)> start;
    std::function<void(KeysOnlyGame&)> play;
    std::function<void(KeysOnlyGame&)> end;
    const char* endFocus;
    std::function<void(KeysOnlyGame&)> restart;
    const char* focusAfterRestart;
};

void PressA(KeysOnlyGame& game) { game.Pad(engine::PadButton::A); }
void PressReturn(KeysOnlyGame& game) { game.Key(engine::Key::Return); }
void PressSpace(KeysOnlyGame& game) { game.Key(engine::Key::Space); }

const std::vector<GameRun>& GameRuns() {
    static const std::vector<GameRun> runs = {
        {"cricket", "playButton", PressReturn, [](KeysOnlyGame& g) { g.Frames(120); },
         [](KeysOnlyGame& g) { g.Find<cricket::gameManager>().GameOver(); }, "restartButton", PressA,
         "playButton"},
        {"runner", "playButton", PressA,
         [](KeysOnlyGame& g) {
             g.Key(engine::Key::Left);
             g.Frames(30);
             g.Key(engine::Key::Right);
         },
         [](KeysOnlyGame& g) { g.Find<runner::PlayerController>().Die(); }, "restartButton", PressReturn,
         "(none)"},
        {"archer", "(none)", [](KeysOnlyGame&) {},
         [](KeysOnlyGame& g) {
             g.Key(engine::Key::Right, 20);
             g.Key(engine::Key::Space);
         },
         [](KeysOnlyGame& g) { g.Find<archer::UIController>().playerDied = true; }, "restartButton", PressA,
         "(none)"},
        {"fighter", "playButton", PressSpace,
         [](KeysOnlyGame& g) {
             g.Key(engine::Key::Space);
             g.Frames(30);
         },
         [](KeysOnlyGame& g) { g.Find<fighter::Manager>().CallGameOver(); }, "restartButton", PressReturn,
         "playButton"},
        {"linedefence", "(none)", PressA, [](KeysOnlyGame& g) { g.Frames(60); },
         [](KeysOnlyGame& g) {
             g.Find<linedefence::MGameManager>().GameOver("Too many enemies got through");
         },
         "restartButton", PressA, "(none)"},
        {"boxing", "playButton", PressReturn,
         [](KeysOnlyGame& g) {
             g.Key(engine::Key::Space);
             g.Frames(30);
         },
         [](KeysOnlyGame& g) { g.Find<duels::MatchManager>().GameOver(); }, "restartButton", PressA,
         "playButton"},
        {"gangster", "playButton", PressA,
         [](KeysOnlyGame& g) {
             g.Key(engine::Key::Space);
             g.Frames(30);
         },
         [](KeysOnlyGame& g) { g.Find<duels::MatchManager>().GameOver(); }, "restartButton", PressReturn,
         "playButton"},
        {"sniper", "(none)", [](KeysOnlyGame&) {}, [](KeysOnlyGame& g) { g.Key(engine::Key::Space, 30); },
         [](KeysOnlyGame& g) { g.Find<sniper::BulletControl>().GameOver(); }, "restartButton", PressA,
         "(none)"},
    };
    return runs;
}

}  // namespace

// Each mini-game from its start screen, through a little play, to its end screen and round again,
// with the focus where a player wants it on each screen and nothing focused in play.
TEST(KeysOnlyGames, EachIsStartedPlayedAndRestartedByKeysAndPad) {
    for (const GameRun& run : GameRuns()) {
        SCOPED_TRACE(run.scene);
        KeysOnlyGame game(run.scene);
        EXPECT_EQ(game.Focused(), run.startFocus) << "the start screen";
        run.start(game);
        game.Frames(5);
        EXPECT_EQ(game.Focused(), "(none)") << "in play nothing takes the focus";
        run.play(game);
        EXPECT_EQ(game.Scene().name(), run.scene) << "still in the game after a little play";
        run.end(game);
        game.Frames(180);
        EXPECT_EQ(game.Focused(), run.endFocus) << "the end screen";
        run.restart(game);
        game.Frames(10);
        EXPECT_EQ(game.Scene().name(), run.scene);
        EXPECT_EQ(game.Focused(), run.focusAfterRestart) << "after the restart";
    }
}

// The quiz's menus and its number pad: a level is chosen, an answer typed on the pad and checked,
// and the right-answer screen goes on, all by the pad; the keyboard's digits still type.
TEST(KeysOnlyGames, TheQuizLevelMenuAndNumberPad) {
    KeysOnlyGame game("quiz");
    EXPECT_EQ(game.Focused(), "playButton");
    game.Key(engine::Key::Down);
    EXPECT_EQ(game.Focused(), "levelsButton");
    game.Pad(engine::PadButton::A);
    EXPECT_EQ(game.Focused(), "level1") << "the first level, not the larger Back";
    game.Key(engine::Key::Right);
    EXPECT_EQ(game.Focused(), "level2");
    game.Key(engine::Key::Left);
    game.Pad(engine::PadButton::A);
    EXPECT_EQ(game.Focused(), "key1") << "the number pad, for an answer is typed first";
    quiz::Game& quiz = game.Find<quiz::Game>();
    game.Key(engine::Key::Right);
    EXPECT_EQ(game.Focused(), "key2");
    game.Pad(engine::PadButton::A);
    EXPECT_EQ(quiz.resultDisplay->text, "2");
    game.Key(engine::Key::Down);
    game.Key(engine::Key::Down);
    game.Key(engine::Key::Down);
    EXPECT_EQ(game.Focused(), "key0");
    game.Key(engine::Key::Left);
    EXPECT_EQ(game.Focused(), "clearButton");
    game.Pad(engine::PadButton::A);
    EXPECT_EQ(quiz.resultDisplay->text, "");
    for (char digit : common::ToText(quiz.questions.front().answer)) {
        if (digit == '-') continue;
        game.Key(static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + (digit - '0')));
    }
    EXPECT_EQ(quiz.resultDisplay->text, common::ToText(quiz.questions.front().answer));
    game.Key(engine::Key::Return);
    EXPECT_EQ(game.Focused(), "nextButton") << "Return checked the answer: the right-answer screen";
    game.Pad(engine::PadButton::A);
    EXPECT_EQ(game.Focused(), "key1") << "the next level's quiz screen";
}

// The fighter's settings screen, from the start screen and back, by keys and the pad.
TEST(KeysOnlyGames, TheFighterSettingsScreen) {
    KeysOnlyGame game("fighter");
    EXPECT_EQ(game.Focused(), "playButton");
    game.Key(engine::Key::Down);
    EXPECT_EQ(game.Focused(), "startSettingsButton");
    game.Key(engine::Key::Return);
    EXPECT_EQ(game.Focused(), "soundButton");
    fighter::SoundSetting& sound = game.Find<fighter::SoundSetting>();
    const bool wasOn = sound.SoundOn();
    game.Pad(engine::PadButton::A);
    EXPECT_NE(sound.SoundOn(), wasOn) << "A switched the sound";
    game.Pad(engine::PadButton::A);
    game.Key(engine::Key::Down);
    EXPECT_EQ(game.Focused(), "closeButton");
    game.Key(engine::Key::Space);
    EXPECT_EQ(game.Focused(), "playButton") << "back on the start screen";
    game.Key(engine::Key::Down);
    ASSERT_EQ(game.Focused(), "startSettingsButton");
    game.Key(engine::Key::Space);
    EXPECT_EQ(game.Focused(), "(none)") << "Space starts the game, wherever the focus is";
}

// The cricket's end screen offers a video; the ad stand-in that shows then is closed by its "X".
TEST(KeysOnlyGames, TheAdStandInClosesByItsX) {
    KeysOnlyGame game("cricket");
    game.Key(engine::Key::Return);
    game.Frames(30);
    game.Find<cricket::gameManager>().GameOver();
    game.Frames(180);
    if (game.Focused() == "rateButton") {  // the rating popup, when it asks: answered Later
        game.Key(engine::Key::Right);
        EXPECT_EQ(game.Focused(), "laterButton");
        game.Pad(engine::PadButton::A);
    }
    EXPECT_EQ(game.Focused(), "restartButton");
    game.Key(engine::Key::Right);
    EXPECT_EQ(game.Focused(), "videoButton");
    game.Pad(engine::PadButton::A);
    game.Frames(30);
    EXPECT_EQ(game.Focused(), "CloseAdButton") << "the way out, not the larger creative";
    game.Pad(engine::PadButton::A);
    game.Frames(30);
    EXPECT_NE(game.Focused(), "CloseAdButton");
    EXPECT_NE(game.Focused(), "FullScreenAdBody");
    EXPECT_NE(game.Focused(), "(none)") << "the end screen has the focus again";
}

// The sword arena's touch stick leaves the focus alone: in play the pad's A is the tap.
TEST(KeysOnlyGames, TheSwordArenaIsPlayedWithNothingFocused) {
    KeysOnlyGame game("swordarena");
    game.Frames(30);
    EXPECT_EQ(game.Focused(), "(none)");
    game.Key(engine::Key::Right, 30);
    EXPECT_EQ(game.Focused(), "(none)");
    EXPECT_EQ(game.Scene().name(), "swordarena");
}

// The sniper's climb by the pad: the bullet is fired by the right trigger and climbs while it is
// held; let go, it climbs no more and gravity turns it down.
TEST(KeysOnlyGames, TheSniperClimbsWhileTheRightTriggerIsHeld) {
    KeysOnlyGame game("sniper");
    sniper::BulletControl& bullet = game.Find<sniper::BulletControl>();
    const auto& body = *bullet.gameObject().GetComponent<engine::Rigidbody2D>();
    const float startY = bullet.gameObject().position().y;
    game.engine->input().QueuePad(engine::PadButton::RightTrigger, true);
    game.Frames(20);
    const float climb = body.velocity().y;
    EXPECT_GT(climb, 0.0f) << "fired and climbing";
    EXPECT_GT(bullet.gameObject().position().y, startY);
    game.engine->input().QueuePad(engine::PadButton::RightTrigger, false);
    game.Frames(20);
    EXPECT_LT(body.velocity().y, climb) << "let go, it climbs no faster";
    EXPECT_EQ(game.Focused(), "(none)");
}
