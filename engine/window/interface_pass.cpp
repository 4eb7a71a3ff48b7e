/*
 * Turns the canvases of a scene into shapes and text in a ShapeBatch. Build collects the enabled
 * root canvases, sorts them and walks each one's objects with AddTree, which hands every enabled
 * image, button, text and input field to its own Add method. A Context travels down the walk with
 * the atlas, the batch, the canvas scale, the time and whether the surroundings are dimmed. What
 * is added first is meant to lie underneath, so the order of the Add calls matters: shadow before
 * body, parent before child. Build adds to the batch without clearing it.
 */
#include "engine/window/interface_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine::window {

namespace {

// These lengths are multiplied by the canvas scale before use, while the rectangles from Rect()
// are taken as they come.
constexpr float kShadowDrop = 4.0f;  // reference pixels
constexpr float kShadowBlur = 12.0f;
constexpr float kFieldPadding = 18.0f;
constexpr float kFieldRadius = 14.0f;
// The focus ring, in reference pixels: its gap to the control, its white and its dark edges.
constexpr float kFocusGap = 5.0f;
constexpr float kFocusRing = 5.0f;
constexpr float kFocusEdge = 3.0f;
constexpr Color kFocusRingColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kFocusEdgeColor{0.02f, 0.03f, 0.06f, 1.0f};

// The rectangle's x and y are its lower left corner: one at (10, 20), 100 wide and 40 high, gives
// centre (60, 40) and half size (50, 20).
Shape BoxIn(const ScreenRect& rect, Color color, float cornerRadius) {
    Shape shape;
    shape.centre = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, 0.0f};
    shape.halfSize = {rect.width * 0.5f, rect.height * 0.5f};
    shape.color = color;
    shape.cornerRadius = cornerRadius;
    return shape;
}

Color Darker(Color c, float amount) {
    return {c.r * (1.0f - amount), c.g * (1.0f - amount), c.b * (1.0f - amount), c.a};
}

Color Greyed(Color c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Goes 70% of the way to grey and keeps 70% of the alpha: opaque red (1, 0, 0) has grey 0.3
    // and becomes (0.51, 0.21, 0.21) at alpha 0.7.
    const Color flat{grey, grey, grey, c.a};
    return (c + (flat - c) * 0.7f).WithAlpha(c.a * 0.7f);
}

float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// The text's box, turned counter-clockwise by quarter turns within the rectangle.
void TurnInRect(TextBlock& block, const ScreenRect& rect, int quarterTurns) {
    const float left = rect.x;
    const float right = rect.x + rect.width;
    const float bottom = rect.y;
    const float top = rect.y + rect.height;
    // The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
    // again: -1 becomes 3. Each case puts the corner where the turned text starts; with one turn
    // it starts at the lower right and runs upwards.
    switch (((quarterTurns % 4) + 4) % 4) {
        case 1:
            block.corner = {right, bottom, 0.0f};
            block.right = {0, 1, 0};
            block.up = {-1, 0, 0};
            break;
        case 2:
            block.corner = {right, top, 0.0f};
            block.right = {-1, 0, 0};
            block.up = {0, -1, 0};
            break;
        case 3:
            block.corner = {left, top, 0.0f};
            block.right = {0, -1, 0};
            block.up = {1, 0, 0};
            break;
        default:
            block.corner = {left, bottom, 0.0f};
            break;
    }
    // Comparing with 0 rather than 1 also catches -1. A sideways line runs along the rectangle's
    // height: in a box 200 wide and 50 high, the text gets a width of 50 and a height of 200.
    const bool across = quarterTurns % 2 != 0;
    block.width = across ? rect.height : rect.width;
    block.height = across ? rect.width : rect.height;
}

TextAlignment AlignmentOf(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TextAlignment::Left;
        case TextAlign::Right:
            return TextAlignment::Right;
        case TextAlign::Center:
            break;
    }
    return TextAlignment::Center;
}

bool IsRootCanvas(const Canvas& canvas) {
    // The search starts at the parent so that the canvas does not find itself. A nested canvas is
    // reached through its root's tree, and listing it here too would draw it twice.
    const GameObject* parent = canvas.gameObject().parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

}  // namespace

void InterfacePass::Build(const Scene& scene, const FontAtlas& atlas, ShapeBatch& batch) {
    canvases_.clear();
    for (const Canvas* canvas : scene.Enabled<Canvas>()) {
        if (IsRootCanvas(*canvas)) canvases_.push_back(canvas);
    }
    // By order, then as made.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // std::sort does not keep the order of equal elements, so ties need this second rule to
        // come out alike in every frame.
        return Scene::CreatedBefore(a->gameObject(), b->gameObject());
    });
    const Input& input = scene.engine().input();
    for (const Canvas* canvas : canvases_) {
        const Context context{atlas, batch, canvas->ScaleFactor(input.ScreenWidth(), input.ScreenHeight()),
                              scene.engine().time().unscaledTime, false};
        AddTree(canvas->gameObject(), context);
    }
}

// An inactive object hides its whole subtree, since the walk stops there. A disabled component
// hides only itself; the children are still visited.
void InterfacePass::AddTree(const GameObject& object, const Context& context) {
    if (!object.ActiveSelf()) return;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) AddImage(*image, context);
        if (const auto* button = dynamic_cast<const Button*>(component.get())) AddButton(*button, context);
        if (const auto* text = dynamic_cast<const Text*>(component.get())) AddLabel(*text, context);
        if (const auto* field = dynamic_cast<const InputField*>(component.get())) AddField(*field, context);
    }
    const Button* button = object.GetComponent<Button>();
    // Dims the children only: the button's own components were added above, and AddButton greys
    // its body itself. The flag goes into a copy so that siblings stay undimmed, and a disabled
    // button inside another does not dim twice. Only AddLabel acts on it.
    if (button && button->enabled() && !button->interactable && !context.dimmed) {
        Context dimmed = context;
        dimmed.dimmed = true;
        for (const GameObject* child : object.children()) AddTree(*child, dimmed);
        return;
    }
    for (const GameObject* child : object.children()) AddTree(*child, context);
}

void InterfacePass::AddImage(const Image& image, const Context& context) {
    Shape shape = BoxIn(image.Rect(), image.color, image.cornerRadius * context.scale);
    if (image.fill == FillDirection::Horizontal)
        shape.visibleWidth = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill == FillDirection::Radial) shape.radialFill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    context.batch.Add(shape);
}

void InterfacePass::AddButton(const Button& button, const Context& context) {
    const ScreenRect rect = button.Rect();
    const float radius = button.cornerRadius * context.scale;
    Color color = button.color;
    if (button.pressed) color = Darker(color, 0.22f);
    if (!button.interactable) color = Greyed(color);

    // Uses the final colour's alpha, so the shadow fades with a greyed button: an opaque one drops
    // from 0.30 to 0.21.
    Shape shadow = BoxIn(rect, Color{0.0f, 0.0f, 0.0f, 0.30f * color.a}, radius);
    shadow.centre.y -= kShadowDrop * context.scale * (button.pressed ? 0.4f : 1.0f);
    shadow.softness = kShadowBlur * context.scale;
    context.batch.Add(shadow);

    Shape body = BoxIn(rect, color, radius);
    body.shade = button.pressed ? 0.02f : 0.07f;
    context.batch.Add(body);
    if (button.focused && button.focusable) AddFocusRing(rect, radius, context);
}

// A white ring in a dark one: one of the two stands out against any background.
void InterfacePass::AddFocusRing(const ScreenRect& rect, float radius, const Context& context) {
    const float s = context.scale;
    const auto grown = [&](float by) {
        return ScreenRect{rect.x - by * s, rect.y - by * s, rect.width + 2 * by * s,
                          rect.height + 2 * by * s};
    };
    // Measured outwards from the control at scale 1, the dark ring covers 2 to 13 and the white
    // one, added on top, 5 to 10. That leaves a dark edge of 3 on either side of the white. The
    // radius grows by the same distance as the box, which keeps the corners parallel to the
    // control's.
    Shape outer = BoxIn(grown(kFocusGap + kFocusRing + kFocusEdge), kFocusEdgeColor,
                        radius + (kFocusGap + kFocusRing + kFocusEdge) * s);
    outer.ring = std::max(1.0f, (kFocusRing + 2 * kFocusEdge) * s);
    context.batch.Add(outer);
    Shape inner =
        BoxIn(grown(kFocusGap + kFocusRing), kFocusRingColor, radius + (kFocusGap + kFocusRing) * s);
    inner.ring = std::max(1.0f, kFocusRing * s);
    context.batch.Add(inner);
}

void InterfacePass::AddLabel(const Text& text, const Context& context) {
    const ScreenRect rect = text.Rect();
    TextBlock block;
    block.text = text.text;
    block.style = text.bold ? FontStyle::Bold : FontStyle::Regular;
    block.size = text.fontSize * context.scale;
    block.align = AlignmentOf(text.align);
    TurnInRect(block, rect, text.quarterTurns);
    // White has a luminance of 1 and gets a shadow; pure green, at 0.59, does not.
    if (Luminance(text.color) > 0.6f && !context.dimmed) {
        // Light text gets a soft drop shadow, to stand out on any background.
        TextBlock shadow = block;
        const float drop = std::max(1.0f, 2.0f * context.scale);
        // The offset is along the screen's axes, so the shadow falls down and to the right however
        // the text is turned.
        shadow.corner += Vector3{drop * 0.5f, -drop, 0.0f};
        shadow.color = Color{0.0f, 0.0f, 0.0f, 0.35f * text.color.a};
        shadow.bias = 0.06f;
        AddText(context.batch, context.atlas, shadow, lines_);
    }
    block.color = context.dimmed ? text.color.WithAlpha(text.color.a * 0.55f) : text.color;
    AddText(context.batch, context.atlas, block, lines_);
}

void InterfacePass::AddField(const InputField& field, const Context& context) {
    const ScreenRect rect = field.Rect();
    const float s = context.scale;
    const Color accent = field.focused ? Color{0.26f, 0.55f, 0.96f, 1.0f} : Color{0.0f, 0.0f, 0.0f, 0.18f};
    context.batch.Add(BoxIn(rect, field.color, kFieldRadius * s));
    Shape border = BoxIn(rect, accent, kFieldRadius * s);
    border.ring = std::max(1.0f, (field.focused ? 3.0f : 2.0f) * s);
    context.batch.Add(border);

    const bool empty = field.text.empty();
    TextBlock block;
    block.size = rect.height * 0.5f;
    block.align = TextAlignment::Left;
    block.corner = {rect.x + kFieldPadding * s, rect.y, 0.0f};
    block.width = std::max(rect.width - 2.0f * kFieldPadding * s, 0.0f);
    block.height = rect.height;
    block.wrap = false;
    // Text that is too long keeps its end, where typing happens. The width is passed in em units:
    // a field 400 wide and 60 high at scale 1 leaves 364 for text of size 30, about 12.1 em. A
    // size of zero would divide by zero, hence the check.
    block.text = empty ? std::string_view(field.placeholder)
                       : TailThatFits(context.atlas, block.style, field.text,
                                      block.size > 0.0f ? block.width / block.size : 0.0f);
    block.color = empty ? field.textColor.WithAlpha(field.textColor.a * 0.45f) : field.textColor;
    AddText(context.batch, context.atlas, block, lines_);

    // Shown in the first half of each second: at 12.3 s it is visible, at 12.7 s hidden.
    const bool caretShown = std::fmod(context.seconds, 1.0) < 0.5;
    if (field.focused && !field.readOnly && caretShown) {
        // Measures the tail actually shown, not the whole field text, so the caret stays at its
        // end. In an empty field it stands at the start, not after the placeholder.
        const float textWidth =
            empty ? 0.0f : MeasureLine(context.atlas, block.style, block.text) * block.size;
        Shape caret;
        caret.centre = {block.corner.x + textWidth + 2.0f * s, rect.y + rect.height * 0.5f, 0.0f};
        caret.halfSize = {std::max(1.0f, 1.5f * s), rect.height * 0.3f};
        caret.color = field.textColor;
        context.batch.Add(caret);
    }
}

}  // namespace engine::window
