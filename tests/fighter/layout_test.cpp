#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fighter/scene_parts.h"
#include "fighter_world.h"
#include "tests/layout_check.h"
#include "tests/readability_check.h"

namespace {

struct Screen {
    const char* name;
    std::function<void(FighterWorld&)> open;
    bool inPlay = false;  // enemies fly and points flash behind the interface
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
     },
     true},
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

// What the world may show behind the interface: any colour of the background's palette and, in
// play, a point's flash over it (up to half white) and the pale enemies.
std::vector<engine::Color> WorldBehind(bool inPlay) {
    std::vector<engine::Color> colours = fighter::parts::Palette();
    if (!inPlay) return colours;
    for (const engine::Color& background : fighter::parts::Palette()) {
        colours.push_back(
            {(background.r + 1.0f) / 2.0f, (background.g + 1.0f) / 2.0f, (background.b + 1.0f) / 2.0f});
    }
    colours.push_back({1.0f, 0.93f, 0.76f});
    return colours;
}

// Every text and control of every screen stands out from whatever the world shows behind it, and
// the top-left corner is left to the pack's buttons, on phones and desktops of either shape.
TEST(FighterLayout, EveryScreenReadsAgainstWhatIsBehindIt) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        for (const Screen& screen : kScreens) {
            FighterWorld world({"fighter"}, size.width, size.height, size.width < size.height);
            screen.open(world);
            world.Frames(1);
            EXPECT_THAT(readability::ContrastFaults(world.scene(), WorldBehind(screen.inPlay)),
                        testing::IsEmpty())
                << screen.name << ", " << size.name;
            EXPECT_THAT(readability::CornerFaults(world.scene()), testing::IsEmpty())
                << screen.name << ", " << size.name;
        }
    }
}

// The settings tell the keys only where there are keys, and the texts speak of taps on a phone
// and of the mouse and Space on a desktop.
TEST(FighterLayout, TheHintsSpeakToTheDevice) {
    struct Device {
        bool mobile;
        const char* startHint;
        const char* controls;
    };
    const std::vector<Device> devices = {
        {true, "Tap to spin the other way", "Tap: spin the other way"},
        {false, "Click or press Space to spin the other way", "Click or Space: spin the other way"},
    };
    for (const Device& device : devices) {
        FighterWorld world({"fighter"}, 1280, 720, device.mobile);
        EXPECT_EQ(world.TextOf("startCanvas/hint").text, device.startHint);
        world.manager().ShowSettings();
        world.Frames(1);
        EXPECT_EQ(world.TextOf("settingCanvas/controlsText").text, device.controls);
        const engine::GameObject* keys = world.scene().Find("settingCanvas/keysText");
        EXPECT_EQ(keys != nullptr, !device.mobile) << (device.mobile ? "phone" : "desktop");
    }
}

// Enemies fly in from beyond the edge of the screen at any aspect: when first seen, each lies
// wholly outside the view.
TEST(FighterLayout, EnemiesComeInFromOutsideTheViewAtEverySize) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        FighterWorld world({"fighter"}, size.width, size.height, size.width < size.height);
        world.manager().StartGame();
        world.spawner().GetComponent<fighter::SpawnPace>()->SetEnabled(false);
        world.spawner().spawnRate = 0.0f;  // one release every frame
        const float radius = world.Object("enemy").GetComponent<engine::CircleCollider2D>()->radius();
        std::vector<const engine::GameObject*> seen;
        for (int frame = 0; frame < 90; ++frame) {
            world.Frames(1);
            for (const engine::GameObject* enemy : world.Enemies()) {
                if (std::find(seen.begin(), seen.end(), enemy) != seen.end()) continue;
                seen.push_back(enemy);
                const engine::Vector3 at = enemy->position();
                const engine::Vector3 nearestEdge = at * (1.0f - radius / at.Magnitude());
                EXPECT_FALSE(layout_check::InView(world.scene(), nearestEdge))
                    << "an enemy pops up at (" << at.x << ", " << at.y << "), " << size.name;
            }
        }
        EXPECT_GE(seen.size(), 60u) << size.name;
    }
}

// The fighter's whole reach is always in view, and an enemy is seen coming from every side.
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
