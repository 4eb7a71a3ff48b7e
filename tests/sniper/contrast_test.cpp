/*
 * Measures whether the sniper's texts and buttons can be read against whatever may lie behind
 * them. Collect lists the visible widgets of a canvas in drawing order, and ContrastFaults blends
 * the fills under each text or button over a white and a black world and reports every ratio that
 * is too low. One test repeats this for each screen size and game state. The other applies the
 * same colour arithmetic to the points that rise over a knocked figure, which belong to the scene
 * and not to a canvas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/components/renderers.h"
#include "engine/components/ui.h"
#include "sniper/target_figure.h"
#include "sniper_fixtures.h"
#include "tests/layout_check.h"

namespace sniper_test {
namespace {

using engine::Color;
using engine::ScreenRect;

// The contrast ratio that WCAG level AA asks of normal-size text; buttons are held to it here as
// well.
constexpr float kReadable = 4.5f;

// Relative luminance of an sRGB colour, as contrast ratios are defined.
float Luminance(Color c) {
    // Undoes the sRGB encoding of one channel, which is a straight line near black and a power
    // curve above it. The weights below apply to linear light only.
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The order of the arguments does not matter. Equal colours give 1, and black against white gives
// 1.05 / 0.05 = 21, the highest ratio.
float Contrast(Color a, Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A colour laid over another as the window blends them.
Color Over(Color top, Color below) {
    // The lower colour counts as opaque, so the result is opaque too. Black at alpha 0.5 over
    // white gives a grey of 0.5.
    const auto mix = [&](float t, float b) { return t * top.a + b * (1.0f - top.a); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1.0f};
}

// The outer rectangle may fall short by half a unit on each side, which absorbs layout rounding. A
// partial overlap does not count, as part of the item would then stand on something else.
bool Covers(const ScreenRect& outer, const ScreenRect& inner) {
    constexpr float kTolerance = 0.5f;
    return outer.x <= inner.x + kTolerance && outer.y <= inner.y + kTolerance &&
           outer.x + outer.width + kTolerance >= inner.x + inner.width &&
           outer.y + outer.height + kTolerance >= inner.y + inner.height;
}

// A shown image, button or text of the sniper's canvases, in the order the window draws them.
struct Drawn {
    // Borrowed from the scene, so a list of these must not outlive the world it was collected
    // from.
    const engine::Widget* widget;
    Color color;
    bool isText;
};

// An object's own components go in before its children, so a lower index means drawn earlier and
// lying underneath. An inactive object drops its whole subtree, while a disabled component drops
// only itself.
void Collect(const GameObject& object, std::vector<Drawn>& drawn) {
    if (!object.ActiveSelf()) return;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* image = dynamic_cast<const engine::Image*>(component.get()))
            drawn.push_back({image, image->color, false});
        if (const auto* button = dynamic_cast<const engine::Button*>(component.get()))
            drawn.push_back({button, button->color, false});
        if (const auto* text = dynamic_cast<const engine::Text*>(component.get())) {
            // Empty or almost wholly faded text has nothing to read and would only raise false
            // faults.
            if (!text->text.empty() && text->color.a > 0.05f) drawn.push_back({text, text->color, true});
        }
    }
    for (const GameObject* child : object.children()) Collect(*child, drawn);
}

// Every text and button against what is drawn under it on its canvas, laid over the brightest and
// the darkest world there could be behind: the world scrolls, so the canvas must carry the contrast.
std::vector<std::string> ContrastFaults(SniperWorld& world) {
    std::vector<std::string> faults;
    for (const char* canvas : {"inGameCanvas", "gameOverCanvas"}) {
        // The list starts afresh for each canvas, so a panel on one never counts as backing for
        // text on the other.
        std::vector<Drawn> drawn;
        Collect(world.Object(canvas), drawn);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& item = drawn[i];
            const bool isButton = dynamic_cast<const engine::Button*>(item.widget) != nullptr;
            // Plain images are not judged themselves; they matter only as backing in the inner
            // loop.
            if (!item.isText && !isButton) continue;
            for (const Color world : {Color::White(), Color::Black()}) {
                Color behind = world;
                // Blending runs from the bottom up, since the order of translucent layers changes
                // the result. For example, white text on a half-transparent black panel over a
                // white world stands on 0.5 grey, a ratio of about 3.98, and is reported.
                for (std::size_t j = 0; j < i; ++j) {
                    if (!drawn[j].isText && Covers(drawn[j].widget->Rect(), item.widget->Rect()))
                        behind = Over(drawn[j].color, behind);
                }
                const float ratio = Contrast(item.color, behind);
                if (ratio < kReadable) {
                    faults.push_back(item.widget->gameObject().Path() + " stands at " +
                                     std::to_string(ratio) + ":1 over " +
                                     (world.r > 0.5f ? "white" : "black"));
                }
            }
        }
    }
    return faults;
}

void Fire(SniperWorld& world) {
    world.Press();
    world.Frames(1);
    world.Release();
    world.Frames(1);
}

bool Never(SniperWorld&) { return false; }

TEST(SniperContrast, EveryTextAndControlStandsOutOverAnyWorldInEveryStateAtEverySize) {
    struct State {
        const char* name;
        std::function<void(SniperWorld&)> open;
    };
    // The last two states differ only in the frames run after the attempt ends: 2 catch the screen
    // early in its change, 100 show it later on.
    const std::vector<State> states = {
        {"aiming", [](SniperWorld&) {}},
        {"flying", [](SniperWorld& w) { Fire(w); }},
        {"darkening",
         [](SniperWorld& w) {
             Fire(w);
             w.PlayUntilOver(3.0f, Never);
             w.Frames(2);
         }},
        {"results",
         [](SniperWorld& w) {
             Fire(w);
             w.PlayUntilOver(3.0f, Never);
             w.Frames(100);
         }},
    };
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        for (const State& state : states) {
            SCOPED_TRACE(std::string(state.name) + " at " + size.name);
            // A new world for each pair of size and state keeps one attempt from leaking into the
            // next.
            SniperWorld world;
            world.Start(size.width, size.height, size.width < size.height);
            state.open(world);
            // Comparing with an empty list, instead of checking a count, makes a failure print
            // each widget with its ratio.
            EXPECT_EQ(ContrastFaults(world), std::vector<std::string>{});
        }
    }
}

// The points that rise over a knocked figure move through sky, storm and walls: they carry a plate
// that covers them and fades with them.
TEST(SniperContrast, ThePointsOverAKnockedFigureRiseOnAPlateOfTheirOwn) {
    SniperWorld world;
    world.Start();
    auto* figure = world.scene().FindObjectOfType<sniper::TargetFigure>();
    ASSERT_NE(figure, nullptr);
    // Two knocks in a row must add up in one text, "+150", which the plate then has to be wide
    // enough for.
    figure->Knock(100);
    figure->Knock(50);
    ASSERT_TRUE(figure->pointsPlate);
    const engine::SpriteRenderer& plate = *figure->pointsPlate;
    // Taken before any frame runs, as the strength from which the plate's fade is measured.
    const float plateAlpha = plate.color.a;
    world.Frames(12);
    const engine::WorldText& points = *figure->points;
    ASSERT_TRUE(points.gameObject().ActiveInHierarchy());
    EXPECT_TRUE(plate.gameObject().ActiveInHierarchy());
    EXPECT_EQ(points.text, "+150");
    constexpr float kWidestGlyph = 0.65f;  // of the text's height, bold
    // Four characters need a plate at least 4 × 0.65 = 2.6 times as wide as the text is high.
    EXPECT_GE(plate.size.x, kWidestGlyph * points.height * static_cast<float>(points.text.size()));
    EXPECT_GE(plate.size.y, points.height);
    EXPECT_LT(points.color.a, 1.0f) << "fading";
    EXPECT_NEAR(plate.color.a, plateAlpha * points.color.a, 0.01f) << "the plate fades with the points";
    // Text and plate are judged at their starting strength, since a fade lowers the contrast by
    // design.
    const Color opaque = points.color.WithAlpha(1.0f);
    for (const Color behind : {Color::White(), Color::Black()}) {
        EXPECT_GE(Contrast(opaque, Over(plate.color.WithAlpha(plateAlpha), behind)), kReadable);
    }
}

}  // namespace
}  // namespace sniper_test
