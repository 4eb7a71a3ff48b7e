/*
 * Turns SDL's events into calls that queue keys, pointer moves, touches and focus changes on the
 * engine's input. Each Poll refreshes the drawable size, ages the touches of the last poll,
 * handles the waiting events and finally queues the touch list if it changed. The mouse and the
 * fingers share one primary pointer: `mouseHeld_` and `pointerFinger_` decide whose events reach
 * it. Touches live in `fingers_` from one poll to the next, while `keysHeld_` keeps repeated
 * presses and releases out.
 */
#include "engine/window/sdl_input.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine::window {

std::optional<Key> KeyFromKeycode(SDL_Keycode keycode) {
    // The three range tests rely on Key listing its letters and digits consecutively, as SDL does
    // its keycodes.
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (keycode - SDLK_0));
    // SDL numbers the keypad's 0 after its 9, so this range starts at 1 and the switch handles 0.
    // Keypad 3 is 2 past SDLK_KP_1 and gives Digit1 + 2, the digit 3.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (keycode - SDLK_KP_1));
    switch (keycode) {
        case SDLK_KP_0:
            return Key::Digit0;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

void ToggleFullscreen(SDL_Window* window) {
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so this test recognises
    // both modes.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Mouse events come in window units, which differ from drawable pixels on high-density screens.
// With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100). A window size of
// 0 gives a scale of 1 instead of a division by zero.
Vector2 SdlInput::ToScreen(float x, float y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const float sx =
        windowWidth > 0 ? static_cast<float>(screenWidth_) / static_cast<float>(windowWidth) : 1.0f;
    const float sy =
        windowHeight > 0 ? static_cast<float>(screenHeight_) / static_cast<float>(windowHeight) : 1.0f;
    return {x * sx, static_cast<float>(screenHeight_) - y * sy};
}

// SDL gives finger positions as fractions of the window from its top-left corner: on a 1600x1200
// drawable, (0.25, 0.25) becomes (400, 900).
Vector2 SdlInput::FingerToScreen(float x, float y) const {
    return {x * static_cast<float>(screenWidth_), (1.0f - y) * static_cast<float>(screenHeight_)};
}

void SdlInput::Poll(Input& input) {
    SDL_GL_GetDrawableSize(window_, &screenWidth_, &screenHeight_);
    // A drawable without area is not passed on, so the input keeps its last usable size.
    if (screenWidth_ > 0 && screenHeight_ > 0 &&
        (screenWidth_ != input.ScreenWidth() || screenHeight_ != input.ScreenHeight())) {
        input.SetScreenSize(screenWidth_, screenHeight_);
    }
    // Must run before the events: afterwards, it would turn touches that had just begun into
    // resting ones before they were ever reported.
    AgeTouches();
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, input);
    // Runs after the last event, so that one list carries all the touch changes of this poll.
    QueueTouchesIfChanged(input);
}

void SdlInput::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window, input);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key, input);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN, input);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event.motion, input);
            break;
        case SDL_FINGERDOWN:
            PressFinger(event.tfinger.fingerId, FingerToScreen(event.tfinger.x, event.tfinger.y), input);
            break;
        case SDL_FINGERMOTION:
            MoveFinger(event.tfinger.fingerId, FingerToScreen(event.tfinger.x, event.tfinger.y), input);
            break;
        case SDL_FINGERUP:
            LiftFinger(event.tfinger.fingerId, FingerToScreen(event.tfinger.x, event.tfinger.y), input);
            break;
        default:
            break;
    }
}

void SdlInput::HandleWindowEvent(const SDL_WindowEvent& event, Input& input) {
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Updated at once, because later events of the same poll are converted with this size.
        SDL_GL_GetDrawableSize(window_, &screenWidth_, &screenHeight_);
        if (screenWidth_ > 0 && screenHeight_ > 0) input.SetScreenSize(screenWidth_, screenHeight_);
    }
    // Keys and buttons let go while another window has the focus would otherwise stay held.
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything(input);
    // In a page, hiding it (another tab, another app) comes as the window hidden.
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            input.QueueFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            input.QueueFocus(true);
            break;
        default:
            break;
    }
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& event, Input& input) {
    if (event.repeat) return;
    const std::optional<Key> key = KeyFromKeycode(event.keysym.sym);
    if (!key) return;
    const bool down = event.type == SDL_KEYDOWN;
    const auto index = static_cast<std::size_t>(*key);
    // Two SDL keys can share one Key. With Return held, pressing the keypad's Enter queues
    // nothing; the first of the two let go queues the release, and the second is dropped here.
    if (down == keysHeld_.test(index)) return;
    keysHeld_.set(index, down);
    input.QueueKey(*key, down);
    if (down && *key == Key::F11) ToggleFullscreen(window_);
}

void SdlInput::HandleMouseButton(const SDL_MouseButtonEvent& event, bool down, Input& input) {
    // SDL also reports touches as mouse events under this id. The finger events already cover
    // them, so they would count twice.
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
    const Vector2 point = ToScreen(static_cast<float>(event.x), static_cast<float>(event.y));
    if (down) {
        PressMouse(point, input);
    } else {
        ReleaseMouse(point, input);
    }
}

void SdlInput::PressMouse(Vector2 point, Input& input) {
    if (mouseHeld_) return;
    mouseHeld_ = true;
    if (!pointerFinger_) input.QueuePointerDown(point);
    // On a mobile platform the held button is also a touch, under an id of its own.
    if (mobile_) PressFinger(kMouseFinger, point, input);
}

void SdlInput::ReleaseMouse(Vector2 point, Input& input) {
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    if (!pointerFinger_) input.QueuePointerUp(point);
    if (mobile_) LiftFinger(kMouseFinger, point, input);
}

void SdlInput::HandleMouseMotion(const SDL_MouseMotionEvent& event, Input& input) {
    // While a finger drives the pointer, mouse motion must not pull it elsewhere.
    if (event.which == SDL_TOUCH_MOUSEID || pointerFinger_) return;
    const Vector2 point = ToScreen(static_cast<float>(event.x), static_cast<float>(event.y));
    input.QueuePointerMove(point);
    if (mobile_ && mouseHeld_) MoveFinger(kMouseFinger, point, input);
}

void SdlInput::PressFinger(SDL_FingerID id, Vector2 point, Input& input) {
    if (FindFinger(id)) return;
    // The mouse's own touch never claims the pointer here, since PressMouse deals with the pointer
    // itself. A real finger claims it only if neither another finger nor the mouse holds it.
    if (id != kMouseFinger && !pointerFinger_ && !mouseHeld_) {
        pointerFinger_ = id;
        input.QueuePointerDown(point);
    }
    fingers_.push_back({id, {FreeFingerId(), point, TouchPhase::Began}, false});
    touchesChanged_ = true;
}

void SdlInput::MoveFinger(SDL_FingerID id, Vector2 point, Input& input) {
    if (pointerFinger_ == id) input.QueuePointerMove(point);
    Finger* finger = FindFinger(id);
    if (!finger || finger->touch.phase == TouchPhase::Ended) return;
    finger->touch.position = point;
    // A touch that moves in the poll it began in stays Began, at its new position, so that its
    // start is not lost.
    if (finger->touch.phase != TouchPhase::Began) finger->touch.phase = TouchPhase::Moved;
    touchesChanged_ = true;
}

// A tap that falls within one poll takes three to pass: the first reports it as Began, the next as
// Ended, and the third queues a list without it.
void SdlInput::LiftFinger(SDL_FingerID id, Vector2 point, Input& input) {
    if (pointerFinger_ == id) {
        // Frees the pointer for the next finger put down; fingers already on the screen do not
        // take it over.
        pointerFinger_.reset();
        input.QueuePointerUp(point);
    }
    Finger* finger = FindFinger(id);
    if (!finger) return;
    finger->touch.position = point;
    // A touch that began in this frame is reported as begun first and ends in the next frame.
    if (finger->touch.phase == TouchPhase::Began) {
        finger->liftPending = true;
    } else {
        finger->touch.phase = TouchPhase::Ended;
    }
    touchesChanged_ = true;
}

void SdlInput::ReleaseEverything(Input& input) {
    for (std::size_t i = 0; i < keysHeld_.size(); ++i) {
        if (keysHeld_.test(i)) input.QueueKey(static_cast<Key>(i), false);
    }
    // With the bits cleared, a release that SDL still sends for one of these keys is ignored by
    // HandleKey.
    keysHeld_.reset();
    // Losing the focus brings no position of its own, so the releases happen where the pointer
    // last was.
    const Vector2 point = input.PointerPosition();
    if (mouseHeld_ && !pointerFinger_) input.QueuePointerUp(point);
    if (mouseHeld_ && mobile_) LiftFinger(kMouseFinger, point, input);
    // Cleared last, because both tests above read it.
    mouseHeld_ = false;
}

// What the last frame reported moves on: ended touches go, the others rest unless they move again.
void SdlInput::AgeTouches() {
    const std::size_t before = fingers_.size();
    std::erase_if(fingers_, [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; });
    // A removal counts as a change, so that the input also gets the list without the ended touch,
    // empty if it was the last.
    if (fingers_.size() != before) touchesChanged_ = true;
    for (Finger& finger : fingers_) {
        if (finger.liftPending) {
            finger.liftPending = false;
            finger.touch.phase = TouchPhase::Ended;
            touchesChanged_ = true;
        } else {
            // Coming to rest does not set `touchesChanged_`, so it alone queues no new list.
            finger.touch.phase = TouchPhase::Stationary;
        }
    }
}

void SdlInput::QueueTouchesIfChanged(Input& input) {
    if (!touchesChanged_) return;
    touchesChanged_ = false;
    // The list is rebuilt in full each time, not sent as differences; clearing keeps its storage
    // for the next one.
    queuedTouches_.clear();
    for (const Finger& finger : fingers_) queuedTouches_.push_back(finger.touch);
    input.QueueTouches(queuedTouches_);
}

// The pointer leads into `fingers_`, so it holds only until a finger is added or removed.
SdlInput::Finger* SdlInput::FindFinger(SDL_FingerID id) {
    auto found = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    return found == fingers_.end() ? nullptr : &*found;
}

// Gives the lowest number no listed touch uses: with 0 and 2 taken, the next finger gets 1. An
// ended touch keeps its number until AgeTouches removes it. The loop ends because the list is
// finite.
int SdlInput::FreeFingerId() const {
    for (int candidate = 0;; ++candidate) {
        const bool taken = std::any_of(fingers_.begin(), fingers_.end(), [candidate](const Finger& f) {
            return f.touch.fingerId == candidate;
        });
        if (!taken) return candidate;
    }
}

}  // namespace engine::window
