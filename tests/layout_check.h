#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/scene.h"

// Checks of a scene's interface as a player sees it at the screen size the engine's input has:
// for layout tests at phone and desktop sizes.
//
//   for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
//       engine.input().SetScreenSize(size.width, size.height);
//       engine.RunFrame(1.0f / 60.0f);
//       EXPECT_THAT(layout_check::InterfaceFaults(*engine.activeScene()), testing::IsEmpty()) << size.name;
//   }
namespace layout_check {

struct ScreenSize {
    int width;
    int height;
    const char* name;
};

// Portrait phones, then landscape screens.
inline constexpr std::array<ScreenSize, 4> kScreenSizes = {{
    {720, 1280, "portrait 720x1280"},
    {1080, 2400, "portrait 1080x2400"},
    {1280, 720, "landscape 1280x720"},
    {2400, 1080, "landscape 2400x1080"},
}};

// What is wrong with the shown interface, one message per fault; empty when it is sound:
//   - a text, button or input field (or an image that does not span the screen) that is not
//     wholly on the screen;
//   - a text whose lines, laid out in the pack's font, do not fit its box;
//   - two texts, buttons or input fields of one canvas that overlap (a widget and its own
//     descendants excepted; texts by their lines, not their boxes);
//   - anything of another canvas that overlaps the back button.
std::vector<std::string> InterfaceFaults(const engine::Scene& scene);

// Whether a world point shows on the screen through the main camera.
bool InView(const engine::Scene& scene, engine::Vector3 world);

}  // namespace layout_check
