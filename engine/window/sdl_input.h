#pragma once

#include <SDL2/SDL_events.h>

#include <array>
#include <bitset>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"

struct SDL_Window;
struct _SDL_GameController;

namespace engine::window {

// The key a game sees for an SDL key; nullopt for keys the games do not use.
std::optional<Key> KeyFromKeycode(SDL_Keycode keycode);

// Feeds a window's mouse, touch screen and keyboard into the engine's input. The left mouse
// button and the first finger down drive the primary pointer; every finger is a touch, and so is
// the left mouse button on a mobile platform, so that a desktop can play a phone's controls.
// Positions are drawable pixels with the origin at the bottom-left corner. SDL's game controllers
// are opened as they are plugged in and closed as they go: their buttons, sticks and triggers
// come as the pad's (Input::QueuePad, QueueStick).
class SdlInput : public InputSource {
public:
    SdlInput(SDL_Window* window, bool mobile);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // A short rumble on every open controller that has it, `strength` 0..1.
    void Rumble(float strength, int milliseconds);
    int OpenControllers() const { return static_cast<int>(controllers_.size()); }

    bool QuitRequested() const { return quitRequested_; }

    // Handles every event SDL has queued.
    void Poll(Input& input) override;

    // A point in window coordinates (origin top-left) in drawable pixels, origin bottom-left.
    Vector2 ToScreen(float x, float y) const;

private:
    static constexpr SDL_FingerID kMouseFinger = -1;
    struct Finger {
        SDL_FingerID id = 0;
        Touch touch;
        bool liftPending = false;  // lifted in the poll that put it down: ends in the next one
    };

    void Handle(const SDL_Event& event, Input& input);
    void HandleWindowEvent(const SDL_WindowEvent& event, Input& input);
    void HandleKey(const SDL_KeyboardEvent& event, Input& input);
    void HandleControllerAxis(const SDL_ControllerAxisEvent& event, Input& input);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID id, Input& input);
    void HandleMouseButton(const SDL_MouseButtonEvent& event, bool down, Input& input);
    void HandleMouseMotion(const SDL_MouseMotionEvent& event, Input& input);
    void PressMouse(Vector2 point, Input& input);
    void ReleaseMouse(Vector2 point, Input& input);
    void PressFinger(SDL_FingerID id, Vector2 point, Input& input);
    void MoveFinger(SDL_FingerID id, Vector2 point, Input& input);
    void LiftFinger(SDL_FingerID id, Vector2 point, Input& input);
    void ReleaseEverything(Input& input);
    void AgeTouches();
    void QueueTouchesIfChanged(Input& input);
    Finger* FindFinger(SDL_FingerID id);
    int FreeFingerId() const;
    Vector2 FingerToScreen(float x, float y) const;

    SDL_Window* window_;
    bool mobile_;
    bool quitRequested_ = false;
    int screenWidth_ = 0;
    int screenHeight_ = 0;

    bool mouseHeld_ = false;
    std::optional<SDL_FingerID> pointerFinger_;  // the finger that drives the primary pointer
    std::vector<Finger> fingers_;
    bool touchesChanged_ = false;
    std::vector<Touch> queuedTouches_;
    std::bitset<static_cast<std::size_t>(Key::Count)> keysHeld_;
    std::vector<_SDL_GameController*> controllers_;
    std::array<Vector2, static_cast<std::size_t>(Stick::Count)> sticks_{};
    std::array<bool, 2> triggersHeld_{};
};

// Switches between a window and the whole screen.
void ToggleFullscreen(SDL_Window* window);

}  // namespace engine::window
