#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/renderers.h"
#include "engine/components/ui.h"
#include "linedefence/creator.h"
#include "linedefence/enemy_moviment.h"
#include "linedefence/time_limited.h"
#include "scene_world.h"
#include "tests/layout_check.h"
#include "tests/readability_check.h"

namespace {

using testing::IsEmpty;

bool Shown(SceneWorld& world, const std::string& path) { return world.scene().Find(path) != nullptr; }

std::size_t Enemies(SceneWorld& world) {
    return world.scene().FindObjectsOfType<linedefence::EnemyMoviment>().size();
}

std::size_t Objects(SceneWorld& world) {
    std::size_t count = 0;
    for (const engine::GameObject* object : world.scene().objects()) count += object ? 1 : 0;
    return count;
}

// The colours the world may show behind the interface: the camera's background and every sprite
// and line of the field and its enemies.
std::vector<engine::Color> WorldColours(SceneWorld& world) {
    std::vector<engine::Color> colours = {engine::Camera::Main(world.scene())->backgroundColor};
    for (const engine::GameObject* object : world.scene().objects()) {
        if (!object) continue;
        if (const auto* sprite = object->GetComponent<engine::SpriteRenderer>())
            colours.push_back(sprite->color);
        if (const auto* line = object->GetComponent<engine::LineRenderer>())
            colours.push_back(line->startColor);
    }
    return colours;
}

struct Device {
    const char* name;
    bool mobile;
    const char* startHint;
};

// The game opens on how to play, and nothing runs behind it: no enemy, no clock, no displays.
// The first tap starts the game; it draws no line, and the next press does.
TEST(StartScreen, TheFirstTapStartsTheEnemiesAndTheClockAndDrawsNoLine) {
    for (const Device& device :
         {Device{"desktop", false, "Click to start"}, Device{"phone", true, "Tap to start"}}) {
        SCOPED_TRACE(device.name);
        SceneWorld world(1280, 720, device.mobile);
        world.Frames(300);
        EXPECT_TRUE(Shown(world, "startCanvas/startPanel/howToPlay"));
        EXPECT_EQ(world.scene().Find("startCanvas/startPanel/startHint")->GetComponent<engine::Text>()->text,
                  device.startHint);
        EXPECT_FALSE(Shown(world, "gameplayCanvas"));
        EXPECT_FALSE(Shown(world, "gameOverCanvas"));
        EXPECT_EQ(Enemies(world), 0u);

        world.Start();
        EXPECT_FALSE(Shown(world, "startCanvas"));
        EXPECT_TRUE(Shown(world, "gameplayCanvas"));
        EXPECT_EQ(Enemies(world), 1u);
        EXPECT_EQ(world.scene().Find("gameplayCanvas/showTime")->GetComponent<engine::Text>()->text, "60");
        EXPECT_EQ(world.creator().maxPoints, 600) << "the starting tap spends nothing";
        EXPECT_EQ(world.scene().Find("line"), nullptr);
        EXPECT_FALSE(world.manager().isGameOver);

        world.engine().input().QueuePointerDown(world.ScreenPoint({1.0f, 1.0f}));
        world.Frames(3);
        EXPECT_EQ(world.creator().maxPoints, 597) << "a press after the start draws";
    }
}

// The end panel slides in under the pointer; a tap anywhere on the drawn button plays again, held
// for a moment while the panel moves on.
TEST(EndScreen, PlayAgainTakesATapWhereverItIsDrawnWhileThePanelSlides) {
    for (const int sliding : {0, 20, 40, 60, 90, 120}) {
        for (const float across : {0.02f, 0.5f, 0.98f}) {
            for (const float up : {0.03f, 0.5f, 0.97f}) {
                SCOPED_TRACE(testing::Message()
                             << sliding << " frames into the slide, at " << across << ", " << up);
                SceneWorld world;
                world.Start();
                for (int frame = 0; frame <= sliding; ++frame) {
                    world.manager().GameOver("MaxEnemysAllowed!");  // as every step does once six live
                    world.Frames(1);
                }
                const engine::ScreenRect drawn = world.scene()
                                                     .Find("gameOverCanvas/panel/restartButton")
                                                     ->GetComponent<engine::Widget>()
                                                     ->Rect();
                const engine::Vector2 at{drawn.x + drawn.width * across, drawn.y + drawn.height * up};
                world.engine().input().QueuePointerDown(at);
                world.Frames(10);
                world.engine().input().QueuePointerUp(at);
                world.Frames(2);
                EXPECT_TRUE(Shown(world, "startCanvas")) << "a new game";
                EXPECT_FALSE(world.manager().isGameOver);
            }
        }
    }
}

// Enemies go on arriving behind the end screen; the oldest leave, so the crowd, and what a step
// costs, stays the same however long the screen is left.
TEST(EndScreen, TheCrowdBehindItStaysSmallHoweverLongItIsLeft) {
    SceneWorld world;
    world.Start();
    world.manager().GameOver("The time is over!");
    world.Frames(60 * 60);
    const std::size_t afterAMinute = Objects(world);
    EXPECT_LE(Enemies(world), 12u);
    world.Frames(60 * 60 * 4);
    EXPECT_LE(Enemies(world), 12u) << "after five minutes";
    EXPECT_GE(Enemies(world), 6u) << "enemies still arrive";
    EXPECT_EQ(world.manager().enemyCount, static_cast<int>(Enemies(world)));
    EXPECT_LE(Objects(world), afterAMinute + 20) << "nothing else piles up";
}

struct Moment {
    const char* name;
    void (*open)(SceneWorld&);
};

const Moment kMoments[] = {
    {"the start screen", [](SceneWorld&) {}},
    {"play with a low budget and both rewards shown",
     [](SceneWorld& w) {
         w.Start();
         w.creator().maxPoints = 5;
         linedefence::Creator::isAddingLine = true;
         linedefence::TimeLimited::addTime = true;
         w.Frames(2);
         w.creator().maxPoints = 5;
     }},
    {"the end screen, once the panel is in place",
     [](SceneWorld& w) {
         w.Start();
         for (int frame = 0; frame < 300; ++frame) {
             w.manager().GameOver("You don't have more lines!");
             w.Frames(1);
         }
     }},
};

// Every text and control, on every screen of the game, stands out from whatever may be behind it,
// keeps the top-left corner free and fits the screen.
TEST(Screens, EveryTextAndControlReadsAgainstWhatIsBehindIt) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        for (const Moment& moment : kMoments) {
            SCOPED_TRACE(testing::Message() << moment.name << ", " << size.name);
            SceneWorld world(size.width, size.height, size.width < size.height);
            moment.open(world);
            world.Frames(1);
            EXPECT_THAT(readability::ContrastFaults(world.scene(), WorldColours(world)), IsEmpty());
            EXPECT_THAT(readability::CornerFaults(world.scene()), IsEmpty());
            EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), IsEmpty());
        }
    }
}

}  // namespace
