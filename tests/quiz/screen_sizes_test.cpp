#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/components/camera.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "quiz/game.h"
#include "quiz/ui.h"
#include "tests/layout_check.h"
#include "tests/readability_check.h"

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

const std::vector<Screen> kScreens = {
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

// Every screen of the quiz at portrait phone and landscape sizes: nothing leaves the screen, no
// two controls or texts of one screen overlap, and nothing covers the back button.
TEST(QuizScreens, EveryScreenFitsPortraitAndLandscapeScreens) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(testing::Message() << screen.name << ", " << size.name);
            ScreenWorld world(size);
            screen.open(world);
            world.engine->RunFrame(1.0f / 60.0f);
            EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), testing::IsEmpty());
        }
    }
}

// Every text and control of every screen stands out from what is drawn behind it, and the
// top-left corner is left to the pack's buttons.
TEST(QuizScreens, EveryScreenReadsAgainstWhatIsBehindIt) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(testing::Message() << screen.name << ", " << size.name);
            ScreenWorld world(size);
            screen.open(world);
            world.engine->RunFrame(1.0f / 60.0f);
            const engine::Color background = engine::Camera::Main(world.scene())->backgroundColor;
            EXPECT_THAT(readability::ContrastFaults(world.scene(), {background}), testing::IsEmpty());
            EXPECT_THAT(readability::CornerFaults(world.scene()), testing::IsEmpty());
        }
    }
}

// The quiz's own way back, to the level menu, says where it leads and stands in the right half of
// the screen, well apart from the pack's round back button in the top-left corner.
TEST(QuizScreens, TheWayBackToTheLevelsStandsApartFromTheBackButton) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        SCOPED_TRACE(size.name);
        ScreenWorld world(size);
        world.ui().Play();
        world.engine->RunFrame(1.0f / 60.0f);
        const engine::GameObject* levels = world.scene().Find("gameCanvas/quizBackButton");
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->GetComponentInChildren<engine::Text>()->text, "Levels");
        EXPECT_GE(levels->GetComponent<engine::Widget>()->Rect().x, static_cast<float>(size.width) / 2.0f);
        ASSERT_NE(world.scene().Find("backCanvas/backButton"), nullptr);
    }
}

}  // namespace
