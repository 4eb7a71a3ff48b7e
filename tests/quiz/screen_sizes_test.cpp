#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "quiz/game.h"
#include "quiz/ui.h"
#include "tests/layout_check.h"

namespace {

// The quiz as the pack opens it, with its back button, on a screen of the given size.
struct ScreenWorld {
    engine::SceneRegistry registry;
    engine::InterfaceEvents events;
    std::unique_ptr<engine::Engine> engine;

    explicit ScreenWorld(const layout_check::ScreenSize& size) {
        app::RegisterPack(registry);
        engine = std::make_unique<engine::Engine>(registry);
        engine->SetInterfaceHandler(&events);
        engine->input().SetScreenSize(size.width, size.height);
        engine->LoadSceneNow("quiz");
        engine->RunFrame(1.0f / 60.0f);
    }
    engine::Scene& scene() { return *engine->activeScene(); }
    quiz::Game& game() { return *scene().FindObjectOfType<quiz::Game>(); }
    quiz::UI& ui() { return *scene().FindObjectOfType<quiz::UI>(); }
};

struct Screen {
    const char* name;
    std::function<void(ScreenWorld&)> open;
};

// Every screen of the quiz at portrait phone and landscape sizes: nothing leaves the screen, no
// two controls or texts of one screen overlap, and nothing covers the back button.
TEST(QuizScreens, EveryScreenFitsPortraitAndLandscapeScreens) {
    const std::vector<Screen> screens = {
        {"main menu", [](ScreenWorld&) {}},
        {"level menu", [](ScreenWorld& w) { w.ui().LevelMenu(); }},
        {"quiz screen with a long entry and the wrong-answer message",
         [](ScreenWorld& w) {
             w.ui().Play();
             for (int digit = 0; digit < 10; ++digit) w.game().NumInput(9);
             w.game().CheckAnswer();
         }},
        {"right answer",
         [](ScreenWorld& w) {
             w.ui().Play();
             w.ui().RightAnswer();
         }},
        {"finished",
         [](ScreenWorld& w) {
             w.engine->prefs().SetInt("Level", 1000);
             w.ui().Play();
         }},
    };
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(testing::Message() << screen.name << ", " << size.name);
            ScreenWorld world(size);
            screen.open(world);
            world.engine->RunFrame(1.0f / 60.0f);
            EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), testing::IsEmpty());
        }
    }
}

}  // namespace
