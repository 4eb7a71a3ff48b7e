#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace shell {

// The pause of every mini-game. P, the round `pauseButton` beside the back button, or the window
// losing focus (minimised, the page hidden) pause the game: no game frame runs, the sound stops, and
// the "Paused" screen over the scene offers `resumeButton` ("Resume") beside the back button. Only
// the player ends a pause, with Resume, P or Return: regaining the focus leaves the game paused.
class PauseMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> pausedScreen;

    void OnFrame() override;
    void Pause();
    void Resume();

    // The engine runs this in each paused frame, when no component does.
    static void WhilePaused(engine::Engine& engine);
};

// Adds the pause button beside the back button and the paused screen, hidden, under the back
// button's canvas: objects named "pauseButton" under "backCanvas", "pausedScreen" under
// "pauseCanvas", and "resumeButton" in it. Needs the back button's canvas.
void AddPauseMenu(engine::Scene& scene);

}  // namespace shell
