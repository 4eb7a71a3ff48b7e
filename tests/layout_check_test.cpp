/*
 * Feeds small scenes with known layouts to layout_check::InterfaceFaults and checks that it
 * reports the planted fault and stays silent on sound ones. Each case puts its widgets on a
 * canvas; the test then adds the back button, loads the scene at 1280x720 and compares the
 * messages with the case's fragment. A faulty case must give exactly one message, so an unintended
 * second fault fails it too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/components/ui_build.h"
#include "engine/core/engine.h"
#include "shell/back_button.h"
#include "tests/layout_check.h"

namespace {

using engine::Layout;

struct LayoutCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<void(engine::Scene&, engine::GameObject& canvas)> build;
    const char* fault;  // a part of the one fault expected, or nullptr for none
};

const LayoutCase kCases[] = {
    {"a_sound_layout",
     [](engine::Scene& s, engine::GameObject& c) {
         engine::AddText(s, c, "title", "Score: 10", {{0.5f, 0.9f}, {}, {600, 100}}, 60.0f);
         engine::AddButton(s, c, "play", "Play", {{0.5f, 0.5f}, {}, {300, 100}}, [] {});
         // Larger than the screen, yet no fault: an image that spans the screen may reach past its
         // edges and overlap other widgets, the back button included.
         engine::AddImage(s, c, "shade", {{0.5f, 0.5f}, {}, {4000, 4000}}, {0, 0, 0, 0.5f});
     },
     nullptr},
    {"a_control_past_the_right_edge",
     [](engine::Scene& s, engine::GameObject& c) {
         engine::AddButton(s, c, "play", "Play", {{1.0f, 0.5f}, {0, 0}, {300, 100}}, [] {});
     },
     "is not wholly on the screen"},
    {"two_controls_on_one_canvas",
     [](engine::Scene& s, engine::GameObject& c) {
         engine::AddButton(s, c, "play", "Play", {{0.5f, 0.5f}, {}, {300, 100}}, [] {});
         // Shifted by 100 and 50 from a button of 300 by 100, it still shares 200 by 50 with it.
         // The pair gives one message, not one per button.
         engine::AddButton(s, c, "quit", "Quit", {{0.5f, 0.5f}, {100, 50}, {300, 100}}, [] {});
     },
     "canvas/play at"},
    {"a_text_too_long_for_its_box",
     [](engine::Scene& s, engine::GameObject& c) {
         engine::AddText(s, c, "title", "A title far too long for the box it is given",
                         {{0.5f, 0.5f}, {}, {300, 60}}, 60.0f);
     },
     "overflow its box"},
    {"texts_whose_boxes_overlap_but_not_their_lines",
     [](engine::Scene& s, engine::GameObject& c) {
         engine::AddText(s, c, "left", "1", {{0.5f, 0.5f}, {-150, 0}, {600, 80}}, 40.0f);
         // The offsets are 300 apart and the boxes 600 wide, so the boxes share 300 units while
         // the single digits stay well apart.
         engine::AddText(s, c, "right", "2", {{0.5f, 0.5f}, {150, 0}, {600, 80}}, 40.0f);
     },
     nullptr},
    {"a_control_under_the_back_button",
     [](engine::Scene& s, engine::GameObject& c) {
         engine::AddButton(s, c, "menu", "Menu", {{0.0f, 1.0f}, {120, -80}, {200, 100}}, [] {});
     },
     "overlaps backCanvas/backButton"},
    {"a_dialog_over_the_game_on_a_canvas_of_its_own",
     [](engine::Scene& s, engine::GameObject& c) {
         engine::AddButton(s, c, "play", "Play", {{0.5f, 0.5f}, {}, {300, 100}}, [] {});
         auto& dialog = engine::AddCanvas(s, "dialog", 5);
         // Lies exactly over the play button, but on another canvas, where the overlap rule does
         // not compare them.
         engine::AddButton(s, dialog.gameObject(), "yes", "Yes", {{0.5f, 0.5f}, {}, {300, 100}}, [] {});
     },
     nullptr},
};

class InterfaceFaults : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(InterfaceFaults, AreReportedAsAPlayerWouldSeeThem) {
    const LayoutCase& c = GetParam();
    engine::SceneRegistry registry;
    registry.Add("main", [&c](engine::Scene& scene) {
        c.build(scene, engine::AddCanvas(scene, "canvas").gameObject());
        shell::AddBackButton(scene);
    });
    // Declared after the registry it is built on, so it is destroyed first.
    engine::Engine engine(registry);
    engine.input().SetScreenSize(1280, 720);
    ASSERT_TRUE(engine.LoadSceneNow("main"));
    const std::vector<std::string> faults = layout_check::InterfaceFaults(*engine.activeScene());
    if (!c.fault) {
        EXPECT_THAT(faults, ::testing::IsEmpty());
    } else {
        EXPECT_THAT(faults, ::testing::ElementsAre(::testing::HasSubstr(c.fault)));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, InterfaceFaults, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
