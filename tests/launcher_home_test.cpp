#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The pack's launcher with its interface, on a screen of the given size, over the stored entries.
struct LauncherPlay {
    engine::SceneRegistry registry;
    engine::Engine engine{registry};
    engine::InterfaceEvents interface;

    explicit LauncherPlay(const std::vector<std::pair<std::string, int>>& stored = {}, int width = 1280,
                          int height = 720) {
        app::RegisterPack(registry);
        engine.SetInterfaceHandler(&interface);
        for (const auto& [key, value] : stored) engine.prefs().SetInt(key, value);
        engine.input().SetScreenSize(width, height);
        engine.LoadSceneNow("launcher");
        engine.RunFrame(kFrame);
    }
    const engine::GameObject* Find(const std::string& path) { return engine.activeScene()->Find(path); }
    std::string TextOf(const std::string& path) {
        const engine::GameObject* object = Find(path);
        return object ? object->GetComponent<engine::Text>()->text : "(none)";
    }
    engine::ScreenRect RectOf(const std::string& path) {
        return Find(path)->GetComponent<engine::Widget>()->Rect();
    }
    void Click(const std::string& path) {
        ASSERT_NE(Find(path), nullptr) << path;
        const engine::ScreenRect rect = RectOf(path);
        const engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        engine.input().QueuePointerDown(centre);
        engine.RunFrame(kFrame);
        engine.input().QueuePointerUp(centre);
        engine.RunFrame(kFrame);
    }
};

}  // namespace

// Each tile shows what its mini-game keeps, as the game itself words and numbers it; a game that
// has kept nothing yet shows its title alone.
TEST(LauncherHome, EachTileShowsTheResultItsMiniGameKeeps) {
    const struct {
        std::vector<std::pair<std::string, int>> stored;
        std::string tile;
        std::string shown;
    } cases[] = {
        {{{"RunnerBest", 2345}}, "runner", "Best 2345 m"},
        {{{"Level", 0}}, "quiz", "Level 1"},
        {{{"Level", 6}}, "quiz", "Level 7"},
        {{{"Level", -4}}, "quiz", "Level 1"},
        {{{"Level", INT_MAX}}, "quiz", "Level 2147483647"},
        {{{"Best", 12}}, "fighter", "Best 12"},
        {{{"highscore", 85}}, "linedefence", "High score 85"},
        {{{"score", 5120}}, "sniper", "Best 5120"},
        {{{"Score1", 3}, {"Score2", 2}}, "boxing", "1-2 players \u00b7 3 \u2013 2"},
        {{{"Score2", 1}}, "gangster", "1-2 players \u00b7 0 \u2013 1"},
        {{}, "runner", "(none)"},
        {{}, "boxing", "1-2 players"},
        {{{"Best", 12}}, "cricket", "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile + " shows " + c.shown);
        LauncherPlay launcher(c.stored);
        EXPECT_EQ(launcher.TextOf("menuCanvas/" + c.tile + "/" + c.tile + "Result"), c.shown);
        EXPECT_NE(launcher.Find("menuCanvas/" + c.tile), nullptr);
    }
}

// The tiles read the store at every load of the launcher: a result a game has just kept shows when
// the player comes back.
TEST(LauncherHome, TheTilesReadTheStoreAtEveryLoad) {
    LauncherPlay launcher;
    EXPECT_EQ(launcher.TextOf("menuCanvas/fighter/fighterResult"), "(none)");
    launcher.engine.prefs().SetInt("Best", 40);
    launcher.engine.LoadSceneNow("launcher");
    EXPECT_EQ(launcher.TextOf("menuCanvas/fighter/fighterResult"), "Best 40");
}

// The sound button turns the stored "Sound" that the whole pack (and the spin fighter's settings)
// read, and shows the setting however it was last set.
TEST(LauncherHome, TheSoundButtonTurnsThePacksSoundOffAndOn) {
    LauncherPlay launcher;
    EXPECT_EQ(launcher.TextOf("menuCanvas/soundButton/soundButtonLabel"), "Sound: On");
    launcher.Click("menuCanvas/soundButton");
    EXPECT_EQ(launcher.engine.prefs().GetInt("Sound", 1), 0);
    EXPECT_EQ(launcher.TextOf("menuCanvas/soundButton/soundButtonLabel"), "Sound: Off");
    launcher.Click("menuCanvas/soundButton");
    EXPECT_EQ(launcher.engine.prefs().GetInt("Sound", 0), 1);
    EXPECT_EQ(launcher.TextOf("menuCanvas/soundButton/soundButtonLabel"), "Sound: On");

    LauncherPlay turnedOffElsewhere({{"Sound", 0}});
    EXPECT_EQ(turnedOffElsewhere.TextOf("menuCanvas/soundButton/soundButtonLabel"), "Sound: Off");
}

TEST(LauncherHome, TheVibrationButtonTurnsTheRumbleSettingBesideTheSound) {
    LauncherPlay launcher;
    EXPECT_EQ(launcher.TextOf("menuCanvas/vibrationButton/vibrationButtonLabel"), "Vibration: On");
    launcher.Click("menuCanvas/vibrationButton");
    EXPECT_EQ(launcher.engine.prefs().GetInt("Vibration", 1), 0);
    EXPECT_EQ(launcher.TextOf("menuCanvas/vibrationButton/vibrationButtonLabel"), "Vibration: Off");
    EXPECT_EQ(launcher.engine.prefs().GetInt("Sound", 1), 1) << "the sound stays on";
}

TEST(LauncherHome, TheFullScreenButtonAsksTheWindowOnce) {
    LauncherPlay launcher;
    EXPECT_FALSE(launcher.engine.TakeFullScreenToggle());
    launcher.Click("menuCanvas/fullScreenButton");
    EXPECT_TRUE(launcher.engine.TakeFullScreenToggle());
    EXPECT_FALSE(launcher.engine.TakeFullScreenToggle());
}

// On a phone held upright the grid reaches down to the bottom of the screen instead of leaving its
// lower third empty, and it does so again when the screen turns.
TEST(LauncherHome, InPortraitTheGridFillsTheScreenUnderTheTitle) {
    const struct {
        int width;
        int height;
    } sizes[] = {{720, 1280}, {1080, 2400}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        LauncherPlay launcher({}, size.width, size.height);
        const float height = static_cast<float>(size.height);
        EXPECT_LT(launcher.RectOf("menuCanvas/swordarena").y, 0.08f * height);
        const engine::ScreenRect title = launcher.RectOf("menuCanvas/title");
        const engine::ScreenRect top = launcher.RectOf("menuCanvas/cricket");
        EXPECT_LT(top.y + top.height, title.y);
        EXPECT_GT(top.y + top.height, title.y - 0.1f * height);
    }

    LauncherPlay turning;
    const float landscapeBottom = turning.RectOf("menuCanvas/swordarena").y;
    EXPECT_GT(landscapeBottom, 0.1f * 720);
    turning.engine.input().SetScreenSize(720, 1280);
    turning.engine.RunFrame(kFrame);
    EXPECT_LT(turning.RectOf("menuCanvas/swordarena").y, 0.08f * 1280);
}
