#pragma once

#include <cstdint>

namespace engine {

// The engine's clock. Engine-wide: it outlives scene loads. Games read the values and may set
// `timeScale` and `fixedDeltaTime`; the engine writes the rest once per frame and per physics step.
// RunAtTheNormalPace() gives both their defaults again: the pack's launcher and demo call it, so that
// a mini-game's slow motion or fine steps stay inside that mini-game.
struct Time {
    static constexpr float kDefaultStepPeriod = 0.02f;

    float timeScale = 1.0f;                     // 1 is normal speed, 0 stops scaled time and physics
    float fixedDeltaTime = kDefaultStepPeriod;  // physics step period, seconds of scaled time
    float maximumDeltaTime = 1.0f / 3.0f;       // at most this much scaled time enters one frame

    float deltaTime = 0.0f;          // scaled duration of this frame; the step period during a step
    float unscaledDeltaTime = 0.0f;  // real duration of this frame
    double time = 0.0;               // scaled seconds since start-up
    double unscaledTime = 0.0;       // real seconds since start-up
    double fixedTime = 0.0;          // scaled seconds of physics stepped so far
    std::int64_t frameCount = 0;     // frames begun
    std::int64_t stepCount = 0;      // physics steps run
    bool inPhysicsStep = false;

    void RunAtTheNormalPace() {
        timeScale = 1.0f;
        fixedDeltaTime = kDefaultStepPeriod;
    }
};

}  // namespace engine
