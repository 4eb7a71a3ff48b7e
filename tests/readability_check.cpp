/*
 * Measures whether a scene's interface can be read, by replaying its widgets in draw order and
 * comparing colours. One walk over the canvases feeds both checks. The contrast check grows a list
 * of painted rectangles as it goes, so each widget is weighed only against what was drawn before
 * it, and the order of the walk decides the result. The corner check uses the same walk but only
 * compares rectangles. Text is measured by its laid-out lines, with the fonts loaded once and
 * shared.
 */
#include "tests/readability_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/window/font_atlas.h"
#include "engine/window/pack_fonts.h"
#include "engine/window/text_layout.h"

namespace readability {

namespace {

namespace win = engine::window;
using engine::Color;
using engine::ScreenRect;

constexpr const char* kBackCanvas = "backCanvas";
constexpr float kTolerance = 0.5f;          // pixels
constexpr std::size_t kMostBackdrops = 64;  // colours weighed behind one widget

// Loaded on first use and kept for the rest of the process. If loading throws, the static stays
// uninitialised and the next call tries again.
const win::FontAtlas& Atlas() {
    static const win::FontAtlas atlas = [] {
        win::FontAtlas loaded;
        std::string error;
        if (!win::LoadPackFonts(loaded, error)) throw std::runtime_error(error);
        return loaded;
    }();
    return atlas;
}

// Undoes the sRGB encoding of a channel, because luminance may only be summed from linear light.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// The weights add up to 1 and the channels are clamped, so the result stays within 0 to 1.
float Luminance(Color c) {
    return 0.2126f * Linear(std::clamp(c.r, 0.0f, 1.0f)) + 0.7152f * Linear(std::clamp(c.g, 0.0f, 1.0f)) +
           0.0722f * Linear(std::clamp(c.b, 0.0f, 1.0f));
}

// Ordinary alpha blending onto an opaque ground: white at alpha 0.5 over black gives 0.5 grey. The
// alpha of the lower colour is ignored.
Color Over(Color top, Color below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a),
            1.0f};
}

// Rectangles that merely touch, or share no more than half a pixel, do not count: one ending at x
// 100 misses one starting at 99.5.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x + a.width > b.x + kTolerance && b.x + b.width > a.x + kTolerance &&
           a.y + a.height > b.y + kTolerance && b.y + b.height > a.y + kTolerance;
}

bool Covers(const ScreenRect& outer, const ScreenRect& inner) {
    return outer.x <= inner.x + kTolerance && outer.y <= inner.y + kTolerance &&
           outer.x + outer.width >= inner.x + inner.width - kTolerance &&
           outer.y + outer.height >= inner.y + inner.height - kTolerance;
}

// The lines of a text as the window lays them out: centred vertically in its box.
ScreenRect TextLines(const engine::Text& text, float scale) {
    std::vector<win::TextLine> lines;
    const ScreenRect box = text.Rect();
    const win::FontStyle style = text.bold ? win::FontStyle::Bold : win::FontStyle::Regular;
    const float size = text.fontSize * scale;
    // Line widths are in units of the font size. A 300 pixel box with a 30 pixel font breaks at
    // 10, and a line of width 8 comes back as 240 pixels. A size of zero passes a width of 0
    // instead of dividing by it.
    win::BreakLines(Atlas(), style, text.text, size > 0.0f ? box.width / size : 0.0f, lines);
    float widest = 0.0f;
    for (const win::TextLine& line : lines) widest = std::max(widest, line.width * size);
    const float height = static_cast<float>(lines.size()) * Atlas().LineHeight(style) * size;
    float left = box.x + (box.width - widest) / 2.0f;
    if (text.align == engine::TextAlign::Left) left = box.x;
    if (text.align == engine::TextAlign::Right) left = box.x + box.width - widest;
    return {left, box.y + (box.height - height) / 2.0f, widest, height};
}

bool Shown(const engine::Text& text) { return !text.text.empty() && text.color.a >= 0.05f; }

// The game's root canvases in the order the window draws them: by sorting order, then as made.
std::vector<const engine::Canvas*> CanvasesInDrawOrder(const engine::Scene& scene) {
    std::vector<const engine::Canvas*> canvases;
    for (const engine::Canvas* canvas : scene.Enabled<engine::Canvas>()) {
        const engine::GameObject* parent = canvas->gameObject().parent();
        // A canvas nested under another is left out here because the walk from its root reaches
        // its widgets; listing it too would visit them twice.
        const bool root = !parent || !parent->GetComponentInParent<engine::Canvas>();
        if (root && canvas->gameObject().name() != kBackCanvas) canvases.push_back(canvas);
    }
    std::sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // std::sort does not keep equal elements in order, so ties need this second key.
        return engine::Scene::CreatedBefore(a->gameObject(), b->gameObject());
    });
    return canvases;
}

// Walks the shown widgets of the game's canvases in draw order.
template <class Visit>
void InDrawOrder(const engine::GameObject& object, float scale, const Visit& visit) {
    // An inactive object hides its whole subtree, whereas a disabled widget below is skipped alone
    // and its children are still walked.
    if (!object.ActiveSelf()) return;
    for (const auto& component : object.components()) {
        const auto* widget = dynamic_cast<const engine::Widget*>(component.get());
        if (widget && widget->enabled()) visit(*widget, scale);
    }
    for (const engine::GameObject* child : object.children()) InDrawOrder(*child, scale, visit);
}

template <class Visit>
void EveryWidget(const engine::Scene& scene, const Visit& visit) {
    const engine::Input& input = scene.engine().input();
    for (const engine::Canvas* canvas : CanvasesInDrawOrder(scene))
        InDrawOrder(canvas->gameObject(), canvas->ScaleFactor(input.ScreenWidth(), input.ScreenHeight()),
                    visit);
}

struct Paint {
    ScreenRect area;
    Color color;
};

// The colours that may show behind an area: the world's, under every paint drawn so far that
// reaches into it (a paint that covers only part of the area leaves the colours beneath it too).
std::vector<Color> Backdrops(const ScreenRect& area, const std::vector<Paint>& painted,
                             const std::vector<Color>& world) {
    std::vector<Color> colours;
    // Makes a translucent world colour opaque. With an empty world the list stays empty and
    // nothing can be reported.
    for (const Color& c : world) colours.push_back(Over(c, Color::Black()));
    for (const Paint& paint : painted) {
        if (paint.color.a <= 0.0f || !Overlap(paint.area, area)) continue;
        const bool whole = Covers(paint.area, area);
        // Fixed before the loop so that colours added in this pass are not painted over a second
        // time by the same paint.
        const std::size_t before = colours.size();
        for (std::size_t i = 0; i < before; ++i) {
            const Color under = Over(paint.color, colours[i]);
            // A full cover replaces each colour; a partial one keeps it and adds the painted
            // version. Two partial paints turn one world colour into four, and six reach the limit
            // of 64, after which only full covers change the list.
            if (whole) {
                colours[i] = under;
            } else if (colours.size() < kMostBackdrops) {
                colours.push_back(under);
            }
        }
    }
    return colours;
}

std::string Describe(const engine::Widget& widget, float ratio, Color backdrop) {
    char figures[96];
    std::snprintf(figures, sizeof figures, " stands %.2f:1 against (%.2f, %.2f, %.2f)", ratio, backdrop.r,
                  backdrop.g, backdrop.b);
    std::string what = widget.gameObject().Path();
    if (const auto* text = dynamic_cast<const engine::Text*>(&widget)) what += " \"" + text->text + "\"";
    return what + figures;
}

void Weigh(const engine::Widget& widget, const ScreenRect& area, Color ink, const std::vector<Paint>& painted,
           const std::vector<Color>& world, std::vector<std::string>& faults) {
    // The highest ratio possible, so any lower one replaces it.
    float worst = 21.0f;
    Color worstBackdrop;
    for (const Color& backdrop : Backdrops(area, painted, world)) {
        // Translucent ink is blended first, since it drifts towards its ground: white at alpha 0.5
        // on black gives about 5.3, not 21.
        const float ratio = ContrastRatio(Over(ink, backdrop), backdrop);
        if (ratio < worst) {
            worst = ratio;
            worstBackdrop = backdrop;
        }
    }
    if (worst < kLeastContrast) faults.push_back(Describe(widget, worst, worstBackdrop));
}

}  // namespace

// The added 0.05 keeps the divisor above zero, and taking the larger over the smaller makes the
// order of arguments irrelevant: black and white give 1.05 / 0.05 = 21.
float ContrastRatio(Color a, Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<std::string> ContrastFaults(const engine::Scene& scene, const std::vector<Color>& world) {
    std::vector<std::string> faults;
    std::vector<Paint> painted;
    EveryWidget(scene, [&](const engine::Widget& widget, float scale) {
        if (const auto* image = dynamic_cast<const engine::Image*>(&widget)) {
            painted.push_back({image->Rect(), image->color});
        } else if (const auto* button = dynamic_cast<const engine::Button*>(&widget)) {
            // Weighed before its own paint is added, or it would be compared with itself.
            Weigh(widget, button->Rect(), button->color, painted, world, faults);
            painted.push_back({button->Rect(), button->color});
        } else if (const auto* field = dynamic_cast<const engine::InputField*>(&widget)) {
            Weigh(widget, field->Rect(), field->color, painted, world, faults);
            painted.push_back({field->Rect(), field->color});
            // The field's box is already painted here, so its text is weighed against that box.
            // One field can therefore yield two messages.
            Weigh(widget, field->Rect(), field->textColor, painted, world, faults);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(&widget)) {
            if (Shown(*text)) Weigh(widget, TextLines(*text, scale), text->color, painted, world, faults);
        }
    });
    return faults;
}

std::vector<std::string> CornerFaults(const engine::Scene& scene) {
    std::vector<std::string> faults;
    const auto height = static_cast<float>(scene.engine().input().ScreenHeight());
    EveryWidget(scene, [&](const engine::Widget& widget, float scale) {
        ScreenRect area = widget.Rect();
        // Images may reach into the corner without a message.
        if (dynamic_cast<const engine::Image*>(&widget)) return;
        if (const auto* text = dynamic_cast<const engine::Text*>(&widget)) {
            if (!Shown(*text)) return;
            area = TextLines(*text, scale);
        }
        // Screen y grows upwards, so the top corner starts below the full height: at 1080 pixels
        // and scale 1 it spans y 940 to 1080.
        const ScreenRect corner{0.0f, height - kCornerHeight * scale, kCornerWidth * scale,
                                kCornerHeight * scale};
        if (Overlap(area, corner))
            faults.push_back(widget.gameObject().Path() + " reaches into the top-left corner");
    });
    return faults;
}

}  // namespace readability
