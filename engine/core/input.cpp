/*
 * Turns queued device events into one consistent input state per frame. Sources call the Queue
 * methods, which only append to a list. BeginFrame then clears last frame's edges, passes each
 * event to Apply in order, updates the touches and moves the smoothed axes towards their targets.
 * Queries read only that settled state, so the answers change within a frame only when TakePointer
 * claims the press.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Indexed by the value of Key, so the order must match the enum: "0" stands at index 26, the value
// of Key::Digit0.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "A",  "B",    "C",    "D",     "E",     "F",      "G",      "H",         "I",   "J",  "K", "L",
    "M",  "N",    "O",    "P",     "Q",     "R",      "S",      "T",         "U",   "V",  "W", "X",
    "Y",  "Z",    "0",    "1",     "2",     "3",      "4",      "5",         "6",   "7",  "8", "9",
    "Up", "Down", "Left", "Right", "Space", "Escape", "Return", "Backspace", "Tab", "F11"};

constexpr float kAxisSensitivity = 3.0f;
constexpr int kHorizontal = 0;
constexpr int kVertical = 1;

}  // namespace

// The match is exact and case-sensitive: "up" gives nullopt, "Up" gives Key::Up.
std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

std::string_view KeyName(Key key) { return kKeyNames[static_cast<std::size_t>(key)]; }

int Input::AxisIndex(std::string_view axis) {
    if (axis == "Horizontal") return kHorizontal;
    if (axis == "Vertical") return kVertical;
    return -1;
}

// Opposite keys cancel out: Left and D held together give 1 - 1 = 0. An index other than
// kHorizontal is read as vertical.
float Input::KeyAxis(int axis) const {
    const bool positive =
        axis == kHorizontal ? KeyHeld(Key::Right) || KeyHeld(Key::D) : KeyHeld(Key::Up) || KeyHeld(Key::W);
    const bool negative =
        axis == kHorizontal ? KeyHeld(Key::Left) || KeyHeld(Key::A) : KeyHeld(Key::Down) || KeyHeld(Key::S);
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

float Input::AxisRaw(std::string_view axis) const {
    const int index = AxisIndex(axis);
    if (index < 0) return 0.0f;
    return axes_[index].forced.value_or(KeyAxis(index));
}

float Input::Axis(std::string_view axis) const {
    const int index = AxisIndex(axis);
    return index < 0 ? 0.0f : axes_[index].smoothed;
}

bool Input::ButtonWentDown(std::string_view button) const { return button == "Jump" && jump_.down; }
bool Input::ButtonWentUp(std::string_view button) const { return button == "Jump" && jump_.up; }
bool Input::ButtonHeld(std::string_view button) const { return button == "Jump" && jump_.held; }

// Sizes below 1 become 1, so the reported width and height are always positive.
void Input::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

namespace {

template <class Event>
Event MakeEvent(typename Event::Kind kind, Vector2 position = {}) {
    Event event;
    event.kind = kind;
    event.position = position;
    return event;
}

}  // namespace

void Input::QueuePointerDown(Vector2 position) {
    queued_.push_back(MakeEvent<Event>(Event::Kind::PointerDown, position));
}
void Input::QueuePointerMove(Vector2 position) {
    queued_.push_back(MakeEvent<Event>(Event::Kind::PointerMove, position));
}
void Input::QueuePointerUp(Vector2 position) {
    queued_.push_back(MakeEvent<Event>(Event::Kind::PointerUp, position));
}

void Input::QueueKey(Key key, bool down) {
    Event event = MakeEvent<Event>(Event::Kind::Key);
    event.key = key;
    event.down = down;
    queued_.push_back(event);
}

// Unknown axis names are dropped here, so Apply can index axes_ unchecked. A value of 2.5 is
// stored as 1; nullopt passes through and hands the axis back to the keys.
void Input::QueueAxis(std::string_view axis, std::optional<float> value) {
    const int index = AxisIndex(axis);
    if (index < 0) return;
    Event event = MakeEvent<Event>(Event::Kind::Axis);
    event.axis = index;
    event.value = value ? std::optional<float>(std::clamp(*value, -1.0f, 1.0f)) : std::nullopt;
    queued_.push_back(event);
}

void Input::QueueButton(std::string_view button, bool down) {
    if (button != "Jump") return;
    Event event = MakeEvent<Event>(Event::Kind::Button);
    event.down = down;
    queued_.push_back(event);
}

void Input::QueueFocus(bool focused) {
    Event event = MakeEvent<Event>(Event::Kind::Focus);
    event.down = focused;
    queued_.push_back(event);
}

// Looks at the state the last BeginFrame left and queues ordinary releases, so the up edges appear
// in the next frame as if the player had let go.
void Input::QueueLettingGoOfEverything() {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i].held) QueueKey(static_cast<Key>(i), false);
    }
    if (pointerHeld_) QueuePointerUp(pointerPosition_);
    if (jump_.held) QueueButton("Jump", false);
    if (axes_[kHorizontal].forced) QueueAxis("Horizontal", std::nullopt);
    if (axes_[kVertical].forced) QueueAxis("Vertical", std::nullopt);
    // An empty list still counts as a fresh one, which clears touches_ and frees a taken finger.
    if (!touches_.empty()) QueueTouches({});
}

void Input::DropQueued() {
    queued_.clear();
    queuedTouches_.clear();
    touchesQueued_ = false;
}

// A later list replaces an earlier one queued for the same frame. The flag is separate because an
// empty list is also news: no finger is down.
void Input::QueueTouches(std::vector<Touch> touches) {
    queuedTouches_ = std::move(touches);
    touchesQueued_ = true;
}

void Input::TakePointer() {
    // A quick tap may already be released in this frame, so pointerUp_ alone is enough to take it.
    if (!pointerHeld_ && !pointerUp_) return;
    pointerTaken_ = true;
    const Touch* nearest = nullptr;
    float nearestDistance = 0.0f;
    // The pointer carries no finger id, so the touch that began closest to it is assumed to have
    // made the press. Squared distances suffice for comparing.
    for (const Touch& touch : touches_) {
        if (touch.phase != TouchPhase::Began) continue;
        const float distance = (touch.position - pointerPosition_).SqrMagnitude();
        if (!nearest || distance < nearestDistance) {
            nearest = &touch;
            nearestDistance = distance;
        }
    }
    if (nearest) takenFinger_ = nearest->fingerId;
    WithholdTakenTouch(false);
}

// A source's fresh list of touches shows the taken finger until it lifts; it is left out of it.
void Input::WithholdTakenTouch(bool freshList) {
    if (!takenFinger_) return;
    // Copied because takenFinger_ may be reset before the erase below still needs the id.
    const int finger = *takenFinger_;
    const auto taken = [finger](const Touch& touch) { return touch.fingerId == finger; };
    const auto found = std::find_if(touches_.begin(), touches_.end(), taken);
    // Absence means a lift only in a fresh list; in a carried-over list the finger is missing
    // because it was erased earlier.
    const bool lifted = found == touches_.end() ? freshList : found->phase == TouchPhase::Ended;
    if (lifted) takenFinger_.reset();
    std::erase_if(touches_, taken);
}

void Input::BeginFrame(float unscaledDeltaTime) {
    // A taken press stays taken up to and including the frame of its release.
    if (pointerTaken_ && (pointerUp_ || !pointerHeld_)) pointerTaken_ = false;
    // Edges last one frame. They are cleared only after the check above, which needs the previous
    // frame's pointerUp_.
    pointerDown_ = pointerUp_ = false;
    for (KeyState& key : keys_) key.down = key.up = false;
    jump_.down = jump_.up = false;
    focusOff_ = focusOn_ = false;

    for (const Event& event : queued_) Apply(event);
    queued_.clear();
    const bool freshTouches = touchesQueued_;
    if (touchesQueued_) {
        touches_.swap(queuedTouches_);
        queuedTouches_.clear();
        touchesQueued_ = false;
    } else {
        // Without a new list the old one ages: ended touches go, and the rest become Stationary so
        // that Began is not seen twice.
        std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
        for (Touch& touch : touches_) touch.phase = TouchPhase::Stationary;
    }
    WithholdTakenTouch(freshTouches);

    for (int axis = 0; axis < 2; ++axis) {
        const float target = axes_[axis].forced.value_or(KeyAxis(axis));
        float& value = axes_[axis].smoothed;
        if (target * value < 0.0f) value = 0.0f;  // the direction turned: start from rest
        // With a delta of 0.1 the step is 0.3, so a held key gives 0.3, 0.6, 0.9, then 1, as min
        // and max stop at the target. Turning from 0.6 towards -1 resets to 0 and reaches -0.3 in
        // the same frame.
        const float step = kAxisSensitivity * unscaledDeltaTime;
        value = value < target ? std::min(value + step, target) : std::max(value - step, target);
    }
}

void Input::Apply(const Event& event) {
    switch (event.kind) {
        case Event::Kind::PointerDown:
            pointerPosition_ = event.position;
            if (!pointerHeld_) pointerDown_ = true;
            pointerHeld_ = true;
            break;
        case Event::Kind::PointerMove:
            pointerPosition_ = event.position;
            break;
        case Event::Kind::PointerUp:
            pointerPosition_ = event.position;
            if (pointerHeld_) pointerUp_ = true;
            pointerHeld_ = false;
            break;
        case Event::Kind::Key: {
            KeyState& key = keys_[Index(event.key)];
            // Edges come only from a change of held, so a repeated down event does not register as
            // a new press.
            if (event.down && !key.held) key.down = true;
            if (!event.down && key.held) key.up = true;
            key.held = event.down;
            // Space and the queued button share jump_, so a button press while Space is held
            // raises no second down edge.
            if (event.key == Key::Space) {
                if (event.down && !jump_.held) jump_.down = true;
                if (!event.down && jump_.held) jump_.up = true;
                jump_.held = event.down;
            }
            break;
        }
        case Event::Kind::Axis:
            axes_[event.axis].forced = event.value;
            break;
        case Event::Kind::Focus:
            if (focused_ && !event.down) focusOff_ = true;
            if (!focused_ && event.down) focusOn_ = true;
            focused_ = event.down;
            break;
        case Event::Kind::Button:
            if (event.down && !jump_.held) jump_.down = true;
            if (!event.down && jump_.held) jump_.up = true;
            jump_.held = event.down;
            break;
    }
}

}  // namespace engine
