/*
 * Checks the duel's interface: which canvas and arrow text it shows, how the count falls, and how
 * Escape quits. InterfaceWorld builds the player's side with a chosen number of arrows, and input
 * is queued on the engine and takes effect in the frames run afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archer_fixtures.h"

namespace archer_test {
namespace {

struct InterfaceWorld {
    TestWorld world;
    explicit InterfaceWorld(int arrows = 3)
        : world([arrows](Scene& scene) { AddPlayerSide(scene, arrows); }) {}
    bool Shown(const char* path) { return world.scene().FindIncludingInactive(path)->ActiveSelf(); }
    std::string Text(const char* path) { return Find<engine::Text>(world.scene(), path)->text; }
};

TEST(UIController, ShowsTheCanvasAndTheArrowsTextOfThePlatform) {
    struct Case {
        bool mobile;
        const char* pcText;
        const char* mobileText;
    };
    for (const Case& c :
         std::vector<Case>{{false, "Arrows: 3", "editor text"}, {true, "editor text", "Arrows: 3"}}) {
        SCOPED_TRACE(c.mobile ? "mobile" : "desktop");
        InterfaceWorld ui;
        ui.world.Start();
        // The platform is set after Start, so the interface has to settle its canvases in the
        // frames that follow. The other platform's text must keep what the fixture wrote.
        ui.world.engine->input().SetMobilePlatform(c.mobile);
        ui.world.Frames(2);
        EXPECT_EQ(ui.Shown("inGameCanvas_PC"), !c.mobile);
        EXPECT_EQ(ui.Shown("inGameCanvas_Mobile"), c.mobile);
        EXPECT_FALSE(ui.Shown("gameOverCanvas"));
        EXPECT_EQ(ui.Text("inGameCanvas_PC/displayNumArrows_PC"), c.pcText);
        EXPECT_EQ(ui.Text("inGameCanvas_Mobile/displayNumArrows_Mobile"), c.mobileText);
    }
}

TEST(UIController, CountsTheArrowsDownToZero) {
    InterfaceWorld ui(1);
    ui.world.Start();
    engine::Input& input = ui.world.engine->input();
    input.QueuePointerDown({700, 400});
    ui.world.Frames(1);
    // Down, move and up each get a frame of their own, making a drag of 100 pixels to the left
    // that spends the only arrow.
    input.QueuePointerMove({600, 400});
    ui.world.Frames(1);
    input.QueuePointerUp({600, 400});
    ui.world.Frames(2);
    EXPECT_EQ(ui.Text("inGameCanvas_PC/displayNumArrows_PC"), "Arrows: 0");
    EXPECT_FALSE(ui.Shown("gameOverCanvas")) << "running out of arrows ends nothing";
}

TEST(UIController, EscapeHeldQuitsEveryFrame) {
    InterfaceWorld ui;
    ui.world.Start();
    int quits = 0;
    // The handler just counts, so the engine runs on and later frames can ask to quit again.
    ui.world.engine->SetQuitHandler([&quits](engine::Engine&) { ++quits; });
    ui.world.Frames(5);
    EXPECT_EQ(quits, 0);
    engine::Input& input = ui.world.engine->input();
    input.QueueKey(engine::Key::Escape, true);
    ui.world.Frames(1);
    input.QueueKey(engine::Key::Escape, false);
    ui.world.Frames(3);
    EXPECT_EQ(quits, 1) << "a tap is enough";
    // One quit came from the tap, and three frames with the key held add three more, which makes
    // 4.
    input.QueueKey(engine::Key::Escape, true);
    ui.world.Frames(3);
    EXPECT_EQ(quits, 4);
}

}  // namespace
}  // namespace archer_test
