#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/input.h"

#include "engine/core/component.h"

namespace engine {

// The user interface: canvases drawn over the scene and scaled with the window, with texts,
// images, buttons and input fields laid out in the canvas's reference pixels.

struct ScreenRect {
    float x = 0.0f;  // left, pixels from the screen's left edge
    float y = 0.0f;  // bottom, pixels from the screen's bottom edge
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
};

// The root of an interface. Its object's active flag shows or hides everything below it.
class Canvas : public Component {
public:
    using Kind = ComponentKindOf<ComponentKind::Canvas, Canvas>;

    Vector2 referenceResolution{1920.0f, 1080.0f};
    int sortingOrder = 0;
    // Keys that the screen's own code reads (a start screen's Return, a menu's arrows): the focus
    // leaves them to it and works with the others.
    std::vector<Key> keysOfTheScreen;

    // Reference pixels to screen pixels: the geometric mean of the width and height ratios.
    float ScaleFactor(int screenWidth, int screenHeight) const;
};

// A rectangle on a canvas: `anchor` is a point of the parent's rectangle (0..1 on each axis),
// `position` the offset of this rectangle's centre from it and `size` its size, in reference pixels.
class Widget : public Component {
public:
    using Kind = ComponentKindOf<ComponentKind::Widget, Widget>;

    Vector2 anchor{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{160.0f, 40.0f};
    // Whether the widget stops the pointer from reaching the game underneath.
    bool blocksPointer = false;

    ScreenRect Rect() const;
    Canvas* OwningCanvas() const;
};

enum class TextAlign { Left, Center, Right };

class Text : public Widget {
public:
    std::string text;
    Color color = Color::White();
    float fontSize = 36.0f;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // Counter-clockwise quarter turns of the text within its rectangle: 1 reads from the screen's
    // right edge, 3 from its left, for players seated round a phone that lies flat.
    int quarterTurns = 0;
};

enum class FillDirection { None, Horizontal, Radial };

class Image : public Widget {
public:
    Image() { blocksPointer = true; }
    Color color = Color::White();
    float fillAmount = 1.0f;  // 0..1: the part of the image shown, for bars
    FillDirection fill = FillDirection::None;
    float cornerRadius = 0.0f;  // reference pixels
};

// A control that the pointer operates: `onClick` runs when a press that began on the button is
// released on it; `onPointerDown` and `onPointerUp` run at the press and its release, for buttons
// that are held. A button that keeps the pointer hides the press from the game (the back button:
// leaving a scene must not also swing a bat).
class Button : public Widget {
public:
    Button() { blocksPointer = true; }
    std::function<void()> onClick;
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    Color color{0.96f, 0.62f, 0.16f, 1.0f};
    float cornerRadius = 18.0f;
    bool interactable = true;
    bool keepsPointer = false;
    bool pressed = false;
    int clickCount = 0;
    // Keys and a pad move a focus among the shown controls and press the focused one (see
    // FocusNavigation). A control that is no menu's (the back button, a touch control of play) is
    // not focusable; `focusFirst` marks the control that takes the focus when its screen shows.
    bool focusable = true;
    bool focusFirst = false;
    bool focused = false;
};

// A one-line text entry.
class InputField : public Widget {
public:
    InputField() { blocksPointer = true; }
    std::string text;
    std::string placeholder;
    Color color = Color::White();
    Color textColor = Color::Black();
    int characterLimit = 0;  // 0: no limit
    bool readOnly = false;   // typed keys do not edit it; the game fills it
    bool focused = false;
};

// Marks a scene whose interface takes pointer events. Its presence is what pointer-over-interface
// tests look for.
class EventSystem : public Component {
public:
    // Whether the screen point lies over a widget that blocks the pointer, on a shown canvas.
    static bool PointerOverInterface(const Scene& scene, Vector2 screenPoint);
};

}  // namespace engine
