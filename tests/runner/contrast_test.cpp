#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "runner_world.h"
#include "tests/layout_check.h"

namespace {

using engine::Color;
using engine::GameObject;
using runner_test::RunnerWorld;

constexpr double kLeastContrast = 4.5;

double Linear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

Color Over(Color top, Color below) {
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

bool Inside(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The colour of a shown image or button, or nothing (alpha 0) for any other object.
Color FaceOf(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return {0, 0, 0, 0};
    if (const auto* button = object.GetComponent<engine::Button>()) return button->color;
    if (const auto* image = object.GetComponent<engine::Image>()) return image->color;
    return {0, 0, 0, 0};
}

// A canvas's widgets in the order they are drawn: each before its children.
void InDrawingOrder(const GameObject& object, std::vector<const GameObject*>& order) {
    order.push_back(&object);
    for (const GameObject* child : object.children()) InDrawingOrder(*child, order);
}

// The least contrast of every shown text of the scene's shown canvases against what is drawn behind
// it: the faces of the images and buttons drawn before it that cover its whole box, over any colour
// of the world at all, from black to white.
struct Unreadable {
    std::string text;
    double contrast;
};

std::vector<Unreadable> UnreadableTexts(const engine::Scene& scene) {
    std::vector<Unreadable> found;
    for (const engine::Canvas* canvas : scene.FindObjectsOfType<engine::Canvas>()) {
        if (!canvas->gameObject().ActiveInHierarchy()) continue;
        std::vector<const GameObject*> order;
        InDrawingOrder(canvas->gameObject(), order);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto* text = order[i]->GetComponent<engine::Text>();
            if (!text || !order[i]->ActiveInHierarchy() || text->text.empty()) continue;
            Color onBlack{0, 0, 0, 1};
            Color onWhite{1, 1, 1, 1};
            for (std::size_t j = 0; j < i; ++j) {
                const Color face = FaceOf(*order[j]);
                const auto* widget = order[j]->GetComponent<engine::Widget>();
                if (face.a <= 0.0f || !widget || !Inside(text->Rect(), widget->Rect())) continue;
                onBlack = Over(face, onBlack);
                onWhite = Over(face, onWhite);
            }
            const double own = Luminance(text->color);
            const double darkest = Luminance(onBlack);
            const double lightest = Luminance(onWhite);
            const double contrast = own > darkest && own < lightest
                                        ? 1.0
                                        : std::min(Contrast(own, darkest), Contrast(own, lightest));
            if (contrast < kLeastContrast)
                found.push_back({order[i]->name() + " \"" + text->text + "\"", contrast});
        }
    }
    return found;
}

std::string Describe(const std::vector<Unreadable>& texts) {
    std::string out;
    for (const Unreadable& text : texts) out += text.text + " at " + std::to_string(text.contrast) + ":1; ";
    return out;
}

}  // namespace

// Every text of the start screen, the running screen and the game-over screen, the controls'
// labels among them, stands at least 4.5:1 against whatever is drawn behind it, wherever the world
// behind it is light or dark: on a backing or a control face of its own where the world shows.
TEST(RunnerContrast, EveryTextStandsOutFromWhatIsBehindItOnEveryScreen) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        RunnerWorld world(RunnerWorld::kRoad, size.width, size.height, size.height > size.width);
        EXPECT_EQ(Describe(UnreadableTexts(world.scene())), "") << "start screen, " << size.name;
        world.StartRun();
        world.RunFor(1.0);
        EXPECT_EQ(Describe(UnreadableTexts(world.scene())), "") << "running, " << size.name;
        for (int frame = 0; frame < 900 && !world.Shown("gameOverCanvas"); ++frame) world.Frames(1);
        ASSERT_TRUE(world.Shown("gameOverCanvas")) << size.name;
        EXPECT_EQ(Describe(UnreadableTexts(world.scene())), "") << "game over, " << size.name;
    }
}
