/*
 * Measures what a scene's interface shows on the screen and reports layout faults as readable
 * strings, so a test can expect an empty list. InterfaceFaults first has ShownWidgets gather the
 * visible widgets with their areas in pixels; that pass already reports text that outgrows its
 * box. The gathered areas are then checked against the screen's edges and against one another.
 * Text is measured by its broken lines, with the pack's own fonts, rather than by its box. InView
 * stands apart: it projects a world point through the main camera.
 */
#include "tests/layout_check.h"

#include <algorithm>
#include <stdexcept>

#include "engine/components/camera.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/window/font_atlas.h"
#include "engine/window/pack_fonts.h"
#include "engine/window/text_layout.h"

namespace layout_check {

namespace {

namespace win = engine::window;
using engine::ScreenRect;

// Slack for rounding, applied in favour of the layout: boxes ending at x = 100 and starting at
// 99.6 don't overlap, and a box may stick out of the screen by this much.
constexpr float kTolerance = 0.5f;  // pixels

// The fonts load on the first call and are shared by later ones. A failed load throws, so a text
// is never measured without its font.
const win::FontAtlas& Atlas() {
    static const win::FontAtlas atlas = [] {
        win::FontAtlas loaded;
        std::string error;
        if (!win::LoadPackFonts(loaded, error)) throw std::runtime_error(error);
        return loaded;
    }();
    return atlas;
}

// The pointers are borrowed from the scene, so a list of these must not outlive it or a change to
// its objects.
struct Shown {
    const engine::Widget* widget;
    const engine::Canvas* canvas;  // the root canvas it is drawn on
    ScreenRect area;               // what a player sees of it: a text's lines, a control's box
    std::string name;
};

// Both axes must overlap by more than the tolerance; boxes that merely touch are apart.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x + a.width > b.x + kTolerance && b.x + b.width > a.x + kTolerance &&
           a.y + a.height > b.y + kTolerance && b.y + b.height > a.y + kTolerance;
}

bool Inside(const ScreenRect& inner, float width, float height) {
    return inner.x >= -kTolerance && inner.y >= -kTolerance && inner.x + inner.width <= width + kTolerance &&
           inner.y + inner.height <= height + kTolerance;
}

// Reaching both edges on one axis is enough: a 1280 by 100 band counts on a 1280 by 720 screen.
bool SpansTheScreen(const ScreenRect& r, float width, float height) {
    return (r.x <= 0.0f && r.x + r.width >= width) || (r.y <= 0.0f && r.y + r.height >= height);
}

// The walk goes on past the first canvas found, so the outermost one wins; null when there is
// none.
const engine::Canvas* RootCanvasOf(const engine::GameObject& object) {
    const engine::Canvas* root = nullptr;
    for (const engine::GameObject* up = &object; up; up = up->parent()) {
        if (const auto* canvas = up->GetComponent<engine::Canvas>()) root = canvas;
    }
    return root;
}

// Starts at the parent, so an object is not its own descendant.
bool IsDescendant(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::GameObject* up = object.parent(); up; up = up->parent()) {
        if (up == &ancestor) return true;
    }
    return false;
}

float ScaleOf(const engine::Canvas& canvas, const engine::Input& input) {
    return canvas.ScaleFactor(input.ScreenWidth(), input.ScreenHeight());
}

// The lines of a text as the window lays them out: centred vertically in its box.
ScreenRect TextLines(const engine::Text& text, float scale, std::vector<win::TextLine>& lines) {
    const ScreenRect rect = text.Rect();
    // A text turned a quarter lays its lines out along the rectangle's height.
    const bool across = text.quarterTurns % 2 != 0;
    const ScreenRect box = across ? ScreenRect{rect.x, rect.y, rect.height, rect.width} : rect;
    const win::FontStyle style = text.bold ? win::FontStyle::Bold : win::FontStyle::Regular;
    const float size = text.fontSize * scale;
    // Line widths are in units of the font size: a 300 pixel box at size 20 breaks lines at 15.
    // The check on size avoids dividing by zero.
    win::BreakLines(Atlas(), style, text.text, size > 0.0f ? box.width / size : 0.0f, lines);
    float widest = 0.0f;
    for (const win::TextLine& line : lines) widest = std::max(widest, line.width * size);
    const float height = static_cast<float>(lines.size()) * Atlas().LineHeight(style) * size;
    float left = box.x + (box.width - widest) / 2.0f;
    if (text.align == engine::TextAlign::Left) left = box.x;
    if (text.align == engine::TextAlign::Right) left = box.x + box.width - widest;
    const ScreenRect laid{left, box.y + (box.height - height) / 2.0f, widest, height};
    if (!across) return laid;
    // Turned about the middle of the rectangle (centred lines stay centred).
    const float offset = (laid.x + laid.width / 2.0f) - (box.x + box.width / 2.0f);
    const float middleX = rect.x + rect.width / 2.0f;
    const float middleY = rect.y + rect.height / 2.0f + (text.quarterTurns % 4 == 1 ? offset : -offset);
    return {middleX - height / 2.0f, middleY - widest / 2.0f, height, widest};
}

// Callers that pass an empty `what` cut off the leading space with substr(1).
std::string Describe(const char* what, const Shown& shown) {
    const ScreenRect& r = shown.area;
    return std::string(what) + " " + shown.name + " at [" + std::to_string(static_cast<int>(r.x)) + ", " +
           std::to_string(static_cast<int>(r.y)) + ", " + std::to_string(static_cast<int>(r.width)) + ", " +
           std::to_string(static_cast<int>(r.height)) + "]";
}

// Images count as backdrops, which other widgets may lie over.
bool Solid(const engine::Widget& widget) { return !dynamic_cast<const engine::Image*>(&widget); }

// A control's own parts (a button's label) are checked with the control.
bool PartOfAControl(const engine::GameObject& object) {
    for (const engine::GameObject* up = object.parent(); up; up = up->parent()) {
        if (up->GetComponent<engine::Button>() || up->GetComponent<engine::InputField>()) return true;
    }
    return false;
}

std::vector<Shown> ShownWidgets(const engine::Scene& scene, std::vector<std::string>& faults) {
    const engine::Input& input = scene.engine().input();
    std::vector<Shown> shown;
    std::vector<win::TextLine> lines;
    for (const auto& object : scene.objects()) {
        if (!object->ActiveInHierarchy()) continue;
        const engine::Canvas* canvas = RootCanvasOf(*object);
        if (!canvas || !canvas->enabled()) continue;
        for (const auto& component : object->components()) {
            const auto* widget = dynamic_cast<const engine::Widget*>(component.get());
            if (!widget || !widget->enabled()) continue;
            Shown item{widget, canvas, widget->Rect(), object->Path()};
            if (const auto* text = dynamic_cast<const engine::Text*>(widget)) {
                if (text->text.empty() || text->color.a < 0.05f) continue;
                const ScreenRect box = item.area;
                item.area = TextLines(*text, ScaleOf(*canvas, input), lines);
                // Checked before control parts are dropped, so a button's label that is too long
                // is still reported.
                if (item.area.width > box.width + kTolerance || item.area.height > box.height + kTolerance)
                    faults.push_back(Describe("the lines of the text", item) + " overflow its box");
            }
            if (!PartOfAControl(*object)) shown.push_back(item);
        }
    }
    return shown;
}

}  // namespace

std::vector<std::string> InterfaceFaults(const engine::Scene& scene) {
    std::vector<std::string> faults;
    const std::vector<Shown> shown = ShownWidgets(scene, faults);
    const auto width = static_cast<float>(scene.engine().input().ScreenWidth());
    const auto height = static_cast<float>(scene.engine().input().ScreenHeight());
    const engine::GameObject* back = scene.Find("backCanvas/backButton");
    for (const Shown& item : shown) {
        // Only an image may run off the screen, and only if it covers a whole axis.
        const bool background = !Solid(*item.widget) && SpansTheScreen(item.area, width, height);
        if (!background && !Inside(item.area, width, height))
            faults.push_back(Describe("", item).substr(1) + " is not wholly on the screen");
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& a = shown[i];
            const Shown& b = shown[j];
            const engine::GameObject& objectA = a.widget->gameObject();
            const engine::GameObject& objectB = b.widget->gameObject();
            // A child is expected to lie over its ancestor, so such pairs are no fault.
            if (IsDescendant(objectA, objectB) || IsDescendant(objectB, objectA) || !Overlap(a.area, b.area))
                continue;
            if (!Solid(*a.widget) || !Solid(*b.widget)) continue;
            const bool onBack = back && (&objectA == back || &objectB == back);
            // Widgets on different root canvases may cover each other, as a popup does; the back
            // button is the exception and must stay clear on every canvas.
            if (a.canvas == b.canvas || onBack)
                faults.push_back(Describe("", a).substr(1) + " overlaps " + Describe("", b).substr(1));
        }
    }
    return faults;
}

// False without a main camera. The test on z rejects points behind the camera, whose x and y could
// still land on the screen.
bool InView(const engine::Scene& scene, engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera) return false;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const engine::Input& input = scene.engine().input();
    return screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f &&
           screen.x <= static_cast<float>(input.ScreenWidth()) &&
           screen.y <= static_cast<float>(input.ScreenHeight());
}

}  // namespace layout_check
