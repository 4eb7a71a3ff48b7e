/*
 * Opens each screen of the quiz at several screen sizes and checks the rectangles of the widgets
 * shown. A Screen pairs a name for failure messages with a function that brings a freshly started
 * world to that screen. For each pairing the test collects the active controls while checking
 * bounds, then compares them pair by pair.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "quiz_world.h"

namespace {

// The comparisons are strict, so rectangles that merely touch do not overlap: one from x 0 to 100
// and one starting at 100 pass.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The full-screen shades of the overlays are meant to spill over the edges.
bool IsShade(const engine::GameObject& object) { return object.name().ends_with("Shade"); }

// Shades are left out because they are meant to cover what lies beneath them.
bool IsControl(const engine::GameObject& object) {
    return (object.GetComponent<engine::Button>() || object.GetComponent<engine::InputField>()) &&
           !IsShade(object);
}

struct Screen {
    std::string name;
    std::function<void(QuizWorld&)> open;
};

}  // namespace

// On landscape screens from 4:3 to 20:9 every shown widget stays on screen and no two controls of
// one screen overlap, so each press reaches the control drawn under the finger.
TEST(QuizLayout, EveryScreenFitsAndItsControlsDoNotOverlap) {
    const std::vector<std::pair<int, int>> sizes = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}};
    const std::vector<Screen> screens = {
        {"main menu", [](QuizWorld&) {}},
        {"level menu", [](QuizWorld& w) { w.ui().LevelMenu(); }},
        {"quiz screen",
         [](QuizWorld& w) {
             w.ui().Play();
             // The message is hidden until a wrong answer, so it is switched on by hand to have
             // its place checked too.
             w.scene().FindIncludingInactive("wrongText")->SetActive(true);
         }},
        {"right answer",
         [](QuizWorld& w) {
             w.ui().Play();
             w.ui().RightAnswer();
         }},
        {"finished",
         [](QuizWorld& w) {
             w.ui().Play();
             w.ui().ShowFinished();
         }},
    };
    for (const auto& [width, height] : sizes) {
        for (const Screen& screen : screens) {
            // A new world for each pairing keeps what one screen opened from showing on the next.
            QuizWorld world;
            world.Start(width, height);
            screen.open(world);
            const std::string context =
                screen.name + " at " + std::to_string(width) + "x" + std::to_string(height);
            std::vector<const engine::Widget*> controls;
            for (const auto& object : world.scene().objects()) {
                const auto* widget = object->GetComponent<engine::Widget>();
                if (!widget || !object->ActiveInHierarchy() || IsShade(*object)) continue;
                const engine::ScreenRect r = widget->Rect();
                // The bounds are inclusive: a widget whose right edge equals the width still fits.
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height)
                    << object->Path() << " leaves the " << context;
                if (IsControl(*object)) controls.push_back(widget);
            }
            for (std::size_t i = 0; i < controls.size(); ++i) {
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    // Controls of different canvases may overlap, since an overlay such as the
                    // success screen lies over the pad.
                    if (controls[i]->OwningCanvas() != controls[j]->OwningCanvas()) continue;
                    EXPECT_FALSE(Overlap(controls[i]->Rect(), controls[j]->Rect()))
                        << controls[i]->gameObject().Path() << " and " << controls[j]->gameObject().Path()
                        << " overlap on the " << context;
                }
            }
        }
    }
}
