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
    Shift,
    Count
};

// The key's name as scripts write it ("W", "Up", "Space", "Escape", "7"); nullopt for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// A game controller's buttons, as SDL's game controllers name them; the D-pad and the triggers
// count as buttons (a trigger is down past half way).
enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    Up,
    Down,
    Left,
    Right,
    LeftTrigger,
    RightTrigger,
    Count
};
enum class Stick : std::uint8_t { Left, Right, Count };

// Their names as scripts write them ("A", "Start", "Up", "LeftTrigger"; "LeftStick",
// "RightStick"); nullopt for an unknown name.
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string_view PadButtonName(PadButton button);
std::optional<Stick> StickFromName(std::string_view name);
std::string_view StickName(Stick stick);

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

    // A key that the interface took (see TakeKey) does not show here.
    bool KeyWentDown(Key key) const { return keys_[Index(key)].down && !keysTaken_[Index(key)]; }
    bool KeyWentUp(Key key) const { return keys_[Index(key)].up && !keysTaken_[Index(key)]; }
    bool KeyHeld(Key key) const { return keys_[Index(key)].held && !keysTaken_[Index(key)]; }
    // The key as the device pressed it, taken or not: what the interface reads.
    bool RawKeyWentDown(Key key) const { return keys_[Index(key)].down; }
    bool RawKeyHeld(Key key) const { return keys_[Index(key)].held; }
    // Called by the interface when a key operates a control: the game does not see the key from
    // this frame until the frame of its release, that frame included.
    void TakeKey(Key key);

    // A game controller: its buttons, and its sticks from -1 to 1 on each axis (up is +y). The
    // left stick and the D-pad also give the axes, and A the button "Jump".
    bool PadWentDown(PadButton button) const {
        return pad_[PadIndex(button)].down && !padTaken_[PadIndex(button)];
    }
    bool PadWentUp(PadButton button) const {
        return pad_[PadIndex(button)].up && !padTaken_[PadIndex(button)];
    }
    bool PadHeld(PadButton button) const {
        return pad_[PadIndex(button)].held && !padTaken_[PadIndex(button)];
    }
    bool RawPadWentDown(PadButton button) const { return pad_[PadIndex(button)].down; }
    void TakePad(PadButton button);
    Vector2 StickPosition(Stick stick) const { return sticks_[static_cast<std::size_t>(stick)]; }

    // "Horizontal" and "Vertical": raw is -1, 0 or 1 (or the value set by a source); the smoothed
    // value moves towards the raw one at 3 units per second and snaps to 0 when the direction turns.
    float AxisRaw(std::string_view axis) const;
    float Axis(std::string_view axis) const;
    // "Jump": the space key, the pad's A, or a source's button.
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
    void QueuePad(PadButton button, bool down);
    void QueueStick(Stick stick, Vector2 position);
    // Lets go, in the next frame, of everything held: keys, the pointer, the button, axes set by a
    // source, touches.
    void QueueLettingGoOfEverything();

    // Run by the engine at the start of each frame.
    void BeginFrame(float unscaledDeltaTime);

    // What the sources queued for the frame about to begin, in order (for a recorder of sessions),
    // and the touches, when a source gave a new list of them.
    struct Event {
        enum class Kind : std::uint8_t {
            PointerDown,
            PointerMove,
            PointerUp,
            Key,
            Axis,
            Button,
            Focus,
            Pad,
            Stick
        };
        Kind kind = Kind::PointerDown;
        Vector2 position;  // the pointer's, or the stick's
        Key key = Key::A;
        PadButton pad = PadButton::A;
        Stick stick = Stick::Left;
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
    static std::size_t PadIndex(PadButton button) { return static_cast<std::size_t>(button); }
    static void Press(KeyState& state, bool down);
    static int AxisIndex(std::string_view axis);
    float KeyAxis(int axis) const;
    void Apply(const Event& event);

    void WithholdTakenTouch(bool freshList);

    std::vector<Event> queued_;
    std::vector<Touch> touches_;
    std::vector<Touch> queuedTouches_;
    bool touchesQueued_ = false;
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keysTaken_{};
    std::array<KeyState, static_cast<std::size_t>(PadButton::Count)> pad_{};
    std::array<bool, static_cast<std::size_t>(PadButton::Count)> padTaken_{};
    std::array<Vector2, static_cast<std::size_t>(Stick::Count)> sticks_{};
    KeyState jump_;
    bool jumpTaken_ = false;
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
