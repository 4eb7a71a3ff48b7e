#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fighter_world.h"
#include "tests/layout_check.h"

namespace {

struct Screen {
    const char* name;
    std::function<void(FighterWorld&)> open;
};

// Ends the match and waits for the end screen.
void Lose(FighterWorld& world) {
    world.StartQuietMatch();
    world.manager().AddScore(12);
    world.manager().CallGameOver();
    world.RunFor(1.5);
}

const std::vector<Screen> kScreens = {
    {"start screen", [](FighterWorld&) {}},
    {"settings", [](FighterWorld& w) { w.manager().ShowSettings(); }},
    {"playing",
     [](FighterWorld& w) {
         w.StartQuietMatch();
         w.manager().AddScore(123);
         w.RunFor(1.0);
     }},
    {"game over", Lose},
    {"settings over the end screen",
     [](FighterWorld& w) {
         Lose(w);
         w.manager().ShowSettings();
     }},
};

}  // namespace

// On phones and desktops, upright and sideways, every screen lies on the screen, its texts fit
// their boxes, and no two of its texts or controls overlap each other or the back button.
TEST(FighterLayout, EveryScreenFitsAtEverySize) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        for (const Screen& screen : kScreens) {
            FighterWorld world({"fighter"}, size.width, size.height, size.width < size.height);
            screen.open(world);
            world.Frames(1);
            EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), testing::IsEmpty())
                << screen.name << ", " << size.name;
        }
    }
}

// The arena's ring where enemies are released, 8.5 units out, shows on the shorter side of the
// screen only near its edge, and the fighter's whole reach is always in view.
TEST(FighterLayout, TheArenaIsInViewAtEverySize) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        FighterWorld world({"fighter"}, size.width, size.height, size.width < size.height);
        world.StartQuietMatch();
        world.Frames(1);
        for (int degrees = 0; degrees < 360; degrees += 15) {
            const float angle = static_cast<float>(degrees) * 3.14159265f / 180.0f;
            const engine::Vector3 reach{2.5f * std::cos(angle), 2.5f * std::sin(angle), 0.0f};
            EXPECT_TRUE(layout_check::InView(world.scene(), reach)) << degrees << " deg, " << size.name;
            const engine::Vector3 approach{7.0f * std::cos(angle), 7.0f * std::sin(angle), 0.0f};
            EXPECT_TRUE(layout_check::InView(world.scene(), approach))
                << "an enemy is seen coming from " << degrees << " deg, " << size.name;
        }
    }
}
