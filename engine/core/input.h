#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/vector2.h"

namespace engine {

using common::Vector2;

enum class Key : std::uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    F11,
    Count
};

// The key's name as scripts write it ("W", "Up", "Space", "Escape", "7"); nullopt for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

// What the player does, read once per frame and device-independent. A source (the window's devices
// or a script) queues events between frames; BeginFrame applies them, so a press and a release
// queued for the same frame both show in it.
class Input {
public:
    // Read by the games. A press that the interface took (see TakePointer) does not show here.
    bool PointerWentDown() const { return pointerDown_ && !pointerTaken_; }
    bool PointerWentUp() const { return pointerUp_ && !pointerTaken_; }
    bool PointerHeld() const { return pointerHeld_ && !pointerTaken_; }
    Vector2 PointerPosition() const { return pointerPosition_; }
    const std::vector<Touch>& Touches() const { return touches_; }

    // The primary pointer as the device moved it, taken or not: what the interface reads, before
    // the game.
    struct PointerState {
        bool wentDown = false;
        bool wentUp = false;
        bool held = false;
        Vector2 position;
    };
    PointerState RawPointer() const { return {pointerDown_, pointerUp_, pointerHeld_, pointerPosition_}; }
    // Called by the interface in the frame a press begins on a control that keeps it: from then
    // until its release (that frame included) the game sees neither the press, the hold nor the
    // release, nor the touch that made it.
    void TakePointer();

    bool KeyWentDown(Key key) const { return keys_[Index(key)].down; }
    bool KeyWentUp(Key key) const { return keys_[Index(key)].up; }
    bool KeyHeld(Key key) const { return keys_[Index(key)].held; }

    // "Horizontal" and "Vertical": raw is -1, 0 or 1 (or the value set by a source); the smoothed
    // value moves towards the raw one at 3 units per second and snaps to 0 when the direction turns.
    float AxisRaw(std::string_view axis) const;
    float Axis(std::string_view axis) const;
    // "Jump": the space key, or a source's button.
    bool ButtonWentDown(std::string_view button) const;
    bool ButtonWentUp(std::string_view button) const;
    bool ButtonHeld(std::string_view button) const;

    // The window lost focus or was minimised, or the page was hidden, in this frame (or came back).
    bool FocusWentOff() const { return focusOff_; }
    bool FocusWentOn() const { return focusOn_; }
    bool Focused() const { return focused_; }

    bool MobilePlatform() const { return mobile_; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // Written by sources.
    void SetMobilePlatform(bool mobile) { mobile_ = mobile; }
    void SetScreenSize(int width, int height);
    void QueuePointerDown(Vector2 position);
    void QueuePointerMove(Vector2 position);
    void QueuePointerUp(Vector2 position);
    void QueueKey(Key key, bool down);
    // Overrides an axis's raw value until cleared with nullopt.
    void QueueAxis(std::string_view axis, std::optional<float> value);
    void QueueButton(std::string_view button, bool down);
    void QueueTouches(std::vector<Touch> touches);
    void QueueFocus(bool focused);
    // Lets go, in the next frame, of everything held: keys, the pointer, the button, axes set by a
    // source, touches.
    void QueueLettingGoOfEverything();

    // Run by the engine at the start of each frame.
    void BeginFrame(float unscaledDeltaTime);

    // What the sources queued for the frame about to begin, in order (for a recorder of sessions),
    // and the touches, when a source gave a new list of them.
    struct Event {
        enum class Kind : std::uint8_t { PointerDown, PointerMove, PointerUp, Key, Axis, Button, Focus };
        Kind kind = Kind::PointerDown;
        Vector2 position;
        Key key = Key::A;
        bool down = false;
        int axis = 0;
        std::optional<float> value;
    };
    const std::vector<Event>& QueuedEvents() const { return queued_; }
    const std::vector<Touch>* QueuedTouches() const { return touchesQueued_ ? &queuedTouches_ : nullptr; }
    // Whether anything was queued for the frame about to begin.
    bool AnythingQueued() const { return !queued_.empty() || touchesQueued_; }
    // Forgets what was queued for the frame about to begin.
    void DropQueued();

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct AxisState {
        std::optional<float> forced;
        float smoothed = 0.0f;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static int AxisIndex(std::string_view axis);
    float KeyAxis(int axis) const;
    void Apply(const Event& event);

    void WithholdTakenTouch(bool freshList);

    std::vector<Event> queued_;
    std::vector<Touch> touches_;
    std::vector<Touch> queuedTouches_;
    bool touchesQueued_ = false;
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    KeyState jump_;
    std::array<AxisState, 2> axes_{};
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    bool pointerHeld_ = false;
    bool pointerTaken_ = false;
    std::optional<int> takenFinger_;
    Vector2 pointerPosition_;
    bool focused_ = true;
    bool focusOff_ = false;
    bool focusOn_ = false;
    bool mobile_ = false;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
};

}  // namespace engine
