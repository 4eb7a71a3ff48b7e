#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "runner_world.h"
#include "tests/layout_check.h"

namespace {

using runner_test::RunnerWorld;

// The start screen, a run and the game-over screen at phone and desktop sizes, each shown in full,
// with nothing overlapping and the back button's corner left free.
TEST(RunnerLayout, EveryScreenFitsAtPhoneAndDesktopSizes) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        RunnerWorld world(RunnerWorld::kRoad, size.width, size.height, size.height > size.width);
        EXPECT_TRUE(world.Shown("startCanvas"));
        EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), testing::IsEmpty())
            << "start screen, " << size.name;
        EXPECT_TRUE(layout_check::InView(world.scene(), world.characters().CurrentCharacter().position()))
            << "the chosen character shows, " << size.name;

        world.StartRun();
        world.RunFor(1.0);
        ASSERT_TRUE(world.Shown("hudCanvas")) << size.name;
        EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), testing::IsEmpty())
            << "running, " << size.name;

        for (int frame = 0; frame < 900 && !world.Shown("gameOverCanvas"); ++frame) world.Frames(1);
        ASSERT_TRUE(world.Shown("gameOverCanvas")) << "the first row of cars ends the run, " << size.name;
        EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), testing::IsEmpty())
            << "game over, " << size.name;
    }
}

}  // namespace
