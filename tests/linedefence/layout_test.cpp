/*
 * Runs the line-defence scene on each screen size in layout_check::kScreenSizes and checks what is
 * visible. The fixture builds and starts a world of the given size; each test then brings the game
 * into some state, runs frames so the interface catches up, and measures the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "linedefence/scene_parts.h"
#include "linedefence/time_limited.h"
#include "scene_world.h"
#include "tests/layout_check.h"

namespace {

using testing::IsEmpty;

// Half the field plus one wall thickness on each axis. The tests mirror its signs to get all four
// outer corners, as the field is centred on the origin.
constexpr engine::Vector2 kFieldCorner =
    linedefence::parts::kFieldSize / 2.0f +
    engine::Vector2{linedefence::parts::kWallThickness, linedefence::parts::kWallThickness};

class Layout : public testing::TestWithParam<layout_check::ScreenSize> {
protected:
    // The last argument is true just for screens taller than wide; a square screen gives false.
    Layout() : world(GetParam().width, GetParam().height, GetParam().width < GetParam().height) {
        world.Start();
    }
    SceneWorld world;
};

// Test names may hold only letters, digits and underscores, hence the "x": 1280 by 720 becomes
// "1280x720".
std::string NameOf(const testing::TestParamInfo<layout_check::ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace

// The whole field, walls included, shows on the screen, and below the displays.
TEST_P(Layout, TheCameraKeepsTheWholeFieldInViewBelowTheDisplays) {
    for (const float x : {-kFieldCorner.x, kFieldCorner.x}) {
        for (const float y : {-kFieldCorner.y, kFieldCorner.y}) {
            EXPECT_TRUE(layout_check::InView(world.scene(), {x, y, 0.0f})) << x << ", " << y;
        }
    }
    // Screen y grows upward, so rect.y below is a display's lower edge and may touch the field's
    // top but not drop under it.
    const float fieldTop = world.ScreenPoint({0, kFieldCorner.y}).y;
    for (const char* name : {"showPoints", "showTime", "showScore"}) {
        const engine::ScreenRect rect = world.scene().Find(name)->GetComponent<engine::Widget>()->Rect();
        EXPECT_GE(rect.y, fieldTop) << name;
    }
}

TEST_P(Layout, PlayingWithBothRewardNoticesShownFits) {
    EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), IsEmpty()) << "at the start";
    // Both flags are static, so they are set without an instance.
    linedefence::Creator::isAddingLine = true;
    linedefence::TimeLimited::addTime = true;
    world.Frames(2);
    ASSERT_TRUE(world.scene().Find("lineRewardText"));
    ASSERT_TRUE(world.scene().Find("rewardText"));
    world.creator().maxPoints = 8888;
    world.Frames(1);
    EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), IsEmpty()) << "rewards, and a large budget";
    world.creator().infiniteLine = true;
    world.Frames(1);
    EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), IsEmpty()) << "infinite lines";
}

// With the longest reason, once the panel has risen into place.
TEST_P(Layout, TheEndScreenFitsOnceThePanelIsInPlace) {
    for (int i = 0; i < 3; ++i) world.manager().Score();
    // GameOver is repeated before every frame, and the fit is measured after the 300th.
    for (int frame = 0; frame < 300; ++frame) {
        world.manager().GameOver("You don't have more lines!");
        world.Frames(1);
    }
    ASSERT_TRUE(world.scene().Find("gameOverCanvas"));
    EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout, testing::ValuesIn(layout_check::kScreenSizes), NameOf);
