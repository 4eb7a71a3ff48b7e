/*
 * Checks how attract mode takes over an idle launcher and gives way again. Pack sets up an engine
 * with a launcher, two games that have bots and one that has none, over a prefs file of its own,
 * and makes AttractMode the engine's input source. The tests let time pass with Seconds and look
 * at the active scene, the prefs in memory and the file. The last test leaves that small pack
 * aside and measures the demo panel over the real games.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/attract_mode.h"
#include "app/pack.h"
#include "engine/components/ui.h"
#include "engine/play/autoplay.h"
#include "engine/play/bot.h"

namespace {

namespace fs = std::filesystem;

// A game that keeps a high score in the prefs store: every frame of play beats it.
class HighScorer : public engine::Component {
public:
    std::string key;
    void OnFrame() override { prefs().SetInt(key, prefs().GetInt(key) + 1); }
};

// Plays nothing: a game is shown in the demo if it has a bot, whatever the bot does.
class IdleBot : public engine::Bot {
public:
    void Play(const engine::Scene&, engine::Input&, engine::Random&) override {}
};

constexpr float kFrame = 1.0f / 60.0f;

struct Pack {
    engine::SceneRegistry registry;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<app::AttractMode> attract;
    fs::path directory;
    fs::path prefsFile;

    Pack() {
        registry.SetPackTable({"launcher", "first", "nobot", "second"});
        registry.Add("launcher", [](engine::Scene&) {});
        for (const char* name : {"first", "nobot", "second"}) {
            // The name is captured by copy, because the builder runs after the loop variable is
            // gone.
            registry.Add(name, [name](engine::Scene& scene) {
                scene.CreateObject("game").AddComponent<HighScorer>().key = name;
            });
        }
        registry.AddBot("first", [] { return std::make_unique<IdleBot>(); });
        registry.AddBot("second", [] { return std::make_unique<IdleBot>(); });
        // A directory of its own, named after the test and the process: tests may run side by side,
        // in processes that share an id (in a browser's).
        directory =
            fs::temp_directory_path() /
            ("attract_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        fs::create_directories(directory);
        prefsFile = directory / "prefs";
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the engine opens it.
        std::ofstream(prefsFile) << "minigames-prefs 1\nfirst=7\n";
        engine = std::make_unique<engine::Engine>(registry);
        engine->prefs().Open(prefsFile);
        attract = std::make_unique<app::AttractMode>(*engine, nullptr, 1);
        engine->SetInputSource(attract.get());
        engine->LoadSceneNow("launcher");
    }
    ~Pack() {
        attract.reset();
        engine.reset();  // its last save comes before the directory goes
        // With an error code, remove_all does not throw for a failed removal; an exception leaving
        // a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }

    // Runs about 60 frames a second. The float sum may be a frame off over long spans, so the
    // tests keep some distance from the moments at which the scene changes.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine->RunFrame(kFrame);
    }
    std::string Scene() { return engine->activeScene()->name(); }
    std::string FileText() {
        std::ifstream in(prefsFile);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

}  // namespace

TEST(AttractMode, AnIdleLauncherShowsTheGamesWithBotsInTurnUnderADemoLabel) {
    Pack pack;
    // The idle wait ends between 19.5 s and 20.5 s. The later looks, at 50.5 s and 80.5 s, each
    // find the following game.
    pack.Seconds(19.5f);
    EXPECT_EQ(pack.Scene(), "launcher");
    pack.Seconds(1.0f);
    EXPECT_EQ(pack.Scene(), "first");
    const engine::GameObject* label = pack.engine->activeScene()->Find("demoCanvas/demoPanel/demoLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Demo");
    pack.Seconds(30.0f);
    EXPECT_EQ(pack.Scene(), "second") << "the game without a bot is left out";
    pack.Seconds(30.0f);
    EXPECT_EQ(pack.Scene(), "first") << "and round again";
}

TEST(AttractMode, AnyInputEndsTheDemoAtOnceAndNothingTheDemoDidIsKept) {
    Pack pack;
    const std::string before = pack.FileText();
    pack.Seconds(25.0f);
    ASSERT_EQ(pack.Scene(), "first");
    EXPECT_GT(pack.engine->prefs().GetInt("first"), 7) << "the game played on, in memory";
    pack.engine->input().QueueKey(engine::Key::Space, true);
    pack.Seconds(2.0f * kFrame);
    EXPECT_EQ(pack.Scene(), "launcher");
    EXPECT_EQ(pack.engine->prefs().GetInt("first"), 7);
    EXPECT_EQ(pack.FileText(), before);
    EXPECT_FALSE(pack.engine->input().KeyHeld(engine::Key::Space)) << "the press reached no game";
    // Fifteen seconds are less than the idle wait, but with the 25 before them they would be more,
    // so the count must have begun anew.
    pack.Seconds(15.0f);
    EXPECT_EQ(pack.Scene(), "launcher") << "the idle time starts again";
}

TEST(AttractMode, EachGameStartsAtTheNormalPaceWhateverTheOneBeforeLeft) {
    Pack pack;
    pack.Seconds(20.5f);
    ASSERT_EQ(pack.Scene(), "first");
    // The slowdown must not stretch the demo either: at a scale of 0.1, 30 s of frames are 3 s of
    // game time, yet the second game comes on time.
    pack.engine->time().timeScale = 0.1f;
    pack.engine->time().fixedDeltaTime = 0.001f;
    pack.Seconds(30.0f);
    ASSERT_EQ(pack.Scene(), "second");
    EXPECT_EQ(pack.engine->time().timeScale, 1.0f);
    EXPECT_EQ(pack.engine->time().fixedDeltaTime, 0.02f);
}

TEST(AttractMode, TheWindowLosingTheFocusEndsTheDemo) {
    Pack pack;
    pack.Seconds(25.0f);
    ASSERT_EQ(pack.Scene(), "first");
    pack.engine->input().QueueFocus(false);
    pack.Seconds(2.0f * kFrame);
    EXPECT_EQ(pack.Scene(), "launcher");
}

TEST(AttractMode, APlayerOnTheLauncherIsNeverInterrupted) {
    Pack pack;
    for (int second = 0; second < 40; ++second) {
        // The position differs each time, so that each one is a real move; 40 s is about twice the
        // idle wait.
        pack.engine->input().QueuePointerMove({100.0f + static_cast<float>(second), 100.0f});
        pack.Seconds(1.0f);
    }
    EXPECT_EQ(pack.Scene(), "launcher");
}

namespace {

// Edges that merely touch do not count: with one rectangle from 0 to 10 and the other from 10 to
// 20, 10 < 10 is false.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every shown text with something to say and every shown control of the game's own canvases.
std::vector<const engine::Widget*> GameWidgets(const engine::Scene& scene) {
    std::vector<const engine::Widget*> widgets;
    // A widget without a canvas is left out before the canvas's name is read. The demo's own
    // canvas is excluded, or the label would be found to cover itself.
    auto ofTheGame = [](const engine::Widget& widget) {
        const engine::Canvas* canvas = widget.OwningCanvas();
        return widget.gameObject().ActiveInHierarchy() && canvas &&
               canvas->gameObject().name() != "demoCanvas" && canvas->gameObject().name() != "backCanvas";
    };
    for (const engine::Text* text : scene.FindObjectsOfType<engine::Text>()) {
        if (ofTheGame(*text) && !text->text.empty()) widgets.push_back(text);
    }
    for (const engine::Button* button : scene.FindObjectsOfType<engine::Button>()) {
        if (ofTheGame(*button)) widgets.push_back(button);
    }
    return widgets;
}

}  // namespace

// The "Demo" label over each mini-game of the pack, as its bot plays it, on a phone and a desktop:
// it covers none of the game's texts and controls.
TEST(AttractMode, TheDemoLabelCoversNoTextOrControlOfAnyGame) {
    engine::SceneRegistry registry;
    app::RegisterPack(registry);
    for (const std::string& game : registry.PackTable()) {
        if (game == "launcher" || !registry.FindBot(game)) continue;
        for (const auto& [width, height, mobile] :
             {std::tuple{1280, 720, false}, std::tuple{720, 1280, true}}) {
            SCOPED_TRACE(game + " at " + std::to_string(width) + "x" + std::to_string(height));
            // A new engine for each size, so that the size and platform are in place before the
            // scene loads.
            engine::Engine engine(registry);
            engine.input().SetScreenSize(width, height);
            engine.input().SetMobilePlatform(mobile);
            engine::Autoplay bots(engine, nullptr, 1);
            engine.SetInputSource(&bots);
            ASSERT_TRUE(engine.LoadSceneNow(game));
            app::AttractMode::AddDemoLabel(*engine.activeScene());
            // Two seconds of play, so that the texts and controls are measured with the game under
            // way.
            for (int frame = 0; frame < 120; ++frame) engine.RunFrame(kFrame);
            const engine::GameObject* label = engine.activeScene()->Find("demoCanvas/demoPanel");
            ASSERT_NE(label, nullptr);
            const engine::ScreenRect labelRect = label->GetComponent<engine::Widget>()->Rect();
            for (const engine::Widget* widget : GameWidgets(*engine.activeScene())) {
                EXPECT_FALSE(Overlap(labelRect, widget->Rect())) << widget->gameObject().name();
            }
        }
    }
}
