#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"

namespace engine {

// Feeds the player's actions into the input between frames: the window's devices or a script.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(Input& input) = 0;
};

// Draws the scene; the window provides one, the headless runner none.
class Drawer {
public:
    virtual ~Drawer() = default;
    virtual void Draw(Scene& scene) = 0;
};

// Handles events of the user interface (buttons, input fields) after the input of each frame,
// before any game code reads it; it may take a press away from the game (Input::TakePointer).
class InterfaceHandler {
public:
    virtual ~InterfaceHandler() = default;
    virtual void Handle(Scene& scene, Input& input) = 0;
};

// The engine: one run loop for the window and the headless runner alike.
//
// Each frame, in this order (see docs/engine.md):
//   1. input: what other processes saved to the store is read; the source is polled and the frame's input
//   applied; the interface handles clicks
//   2. physics steps, as many as the scaled time allows, each: first-frame set-up of new components,
//      every OnStep, the physics worlds (with their contact hooks), routines waiting for the step,
//      destroys
//   3. first-frame set-up (OnStart) of components that have not had it
//   4. every OnFrame
//   5. due schedules, then timed routines waiting for seconds or the next frame
//   6. every OnLateFrame
//   7. drawing
//   8. routines waiting for the end of the frame
//   9. destroys
//  10. the frame's changes to the store are saved together; a scene load asked for during the frame
//
// While paused no game frame runs: a frame reads the input, lets the interface operate its
// controls, runs the paused-frame handler, draws, saves the store and loads a scene asked for.
// Game time, routines, schedules, physics and the time scale stay as they were; only real time
// (`unscaledTime`) and the frame count go on. A scene load ends the pause.
class Engine {
public:
    explicit Engine(const SceneRegistry& registry);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Prefs& prefs() { return prefs_; }
    Log& log() { return log_; }
    const SceneRegistry& registry() const { return *registry_; }

    Scene* activeScene() { return scene_.get(); }
    // How many scenes were loaded so far: tells one load of a scene from the next.
    std::uint64_t SceneLoads() const { return sceneLoads_; }
    // Loads a scene at once; for start-up, outside a frame. False for an unknown name.
    bool LoadSceneNow(std::string_view name);
    // Loads a scene after the current frame; the rest of the frame still runs on the old scene.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    // The build table in force and the active scene's index in it.
    const std::vector<std::string>& BuildTable() const { return *table_; }

    void RunFrame(float unscaledDeltaTime);

    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool Paused() const { return paused_; }
    void SetPausedFrameHandler(std::function<void(Engine&)> handler) {
        pausedFrameHandler_ = std::move(handler);
    }

    // Asks the window (or the page) to switch between full screen and a window after this frame. A
    // headless run has no window to take the request.
    void ToggleFullScreen() { fullScreenToggleAsked_ = true; }
    bool TakeFullScreenToggle() { return std::exchange(fullScreenToggleAsked_, false); }

    // Asks for a short rumble of the game controllers (a phone's vibration in the page): a hit, a
    // point, a crash. `strength` 0..1. The window takes the strongest asked for in a frame, unless the
    // stored "Vibration" is 0.
    static constexpr const char* kVibrationSetting = "Vibration";
    void Rumble(float strength, float seconds) {
        if (strength > rumble_.strength) rumble_ = {strength, seconds};
    }
    struct RumbleAsked {
        float strength = 0.0f;
        float seconds = 0.0f;
    };
    RumbleAsked TakeRumble() { return std::exchange(rumble_, RumbleAsked{}); }

    // Asks to quit the application. A quit handler, when set, decides what that means (the pack
    // leaves a mini-game for the launcher and quits only from the launcher).
    void Quit();
    void SetQuitHandler(std::function<void(Engine&)> handler) { quitHandler_ = std::move(handler); }
    void QuitNow() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    void SetInputSource(InputSource* source) { inputSource_ = source; }
    void SetDrawer(Drawer* drawer) { drawer_ = drawer; }
    void SetInterfaceHandler(InterfaceHandler* handler) { interface_ = handler; }
    // Called after every scene load, with the new scene.
    void SetSceneLoadedObserver(std::function<void(Scene&)> observer) {
        onSceneLoaded_ = std::move(observer);
    }

private:
    void BeginFrame(float unscaledDeltaTime);
    void RunPausedFrame();
    void EndFrame();
    void RunPhysicsSteps();
    void LoadPendingScene();
    int IndexInTable(std::string_view name) const;

    const SceneRegistry* registry_;
    Log log_;
    Prefs prefs_;
    Time time_;
    Input input_;
    Random random_;
    std::unique_ptr<Scene> scene_;
    const std::vector<std::string>* table_;
    std::string pendingScene_;
    bool sceneRequested_ = false;
    std::uint64_t sceneLoads_ = 0;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool fullScreenToggleAsked_ = false;
    RumbleAsked rumble_;
    double physicsAccumulator_ = 0.0;
    InputSource* inputSource_ = nullptr;
    Drawer* drawer_ = nullptr;
    InterfaceHandler* interface_ = nullptr;
    std::function<void(Scene&)> onSceneLoaded_;
    std::function<void(Engine&)> quitHandler_;
    std::function<void(Engine&)> pausedFrameHandler_;
};

}  // namespace engine
