#pragma once

#include "engine/components/camera.h"
#include "engine/components/particle_system.h"
#include "engine/components/renderers.h"
#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace fighter {

class Fighter;

// A match of the spin fighter: the start screen, play with the score pulsing at each point, the end
// with an explosion and a one-second pause before the end screen (which stops time), the best score
// in the prefs store, and restart, exit and the settings screen.
class Manager : public engine::Component {
public:
    static constexpr int kRestartBuildIndex = 0;

    engine::Ref<engine::GameObject> character;  // the fighter; hidden outside play
    engine::Ref<engine::GameObject> spawner;    // hidden until play starts
    engine::Ref<engine::Canvas> gameOverCanvas;
    engine::Ref<engine::Canvas> startCanvas;
    engine::Ref<engine::Canvas> settingCanvas;
    engine::Ref<engine::Camera> myCam;            // the end screen's panel takes its background colour
    engine::Ref<engine::SpriteRenderer> effects;  // the white flash of each point
    engine::Ref<engine::ParticleSystem> explosion;
    engine::Ref<engine::Text> currentScore;
    engine::Ref<engine::Text> finalScore;
    engine::Ref<engine::Text> bestScore;
    engine::Ref<engine::Image> panel;

    void OnStart() override;

    // The controls'.
    void StartGame();
    void CallGameOver();
    void Restart();
    void Exit();
    void ShowSettings();
    void HideSettings();

    // The fighter's.
    void AddScore(int num);

private:
    friend class Fighter;  // starts GameOver on this manager

    engine::Routine GameOver();
    void BestScore();
    engine::Routine Effect();
    void GrowScore(float by);

    int score = 0;
    int best = 0;
};

}  // namespace fighter
