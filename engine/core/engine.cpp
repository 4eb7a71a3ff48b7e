/*
 * Runs the game frame by frame and replaces the scene between frames. RunFrame sets time and input
 * in BeginFrame, then runs either the game's passes or the paused frame, and both ways end in
 * EndFrame. LoadScene only notes a name; EndFrame passes it on to LoadSceneNow, so code still
 * running in the frame keeps its scene. The passes share time_, whose deltaTime holds the step
 * period during physics steps and the frame's own value otherwise.
 */
#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

namespace {
// Keeps the loop in RunPhysicsSteps finite when fixedDeltaTime is zero or negative: 0.02 s of game
// time then makes about 200 steps.
constexpr float kSmallestStepPeriod = 1e-4f;
}

Engine::Engine(const SceneRegistry& registry)
    : registry_(&registry), prefs_(log_), table_(&registry.PackTable()) {}

Engine::~Engine() {
    // Unload runs while activeScene() still returns the scene, and the save comes last so that
    // values stored during the unload are kept.
    if (scene_) scene_->Unload();
    scene_.reset();
    prefs_.Save();
}

bool Engine::LoadSceneNow(std::string_view name) {
    const SceneRegistry::Builder* builder = registry_->FindBuilder(name);
    if (!builder) return false;
    if (scene_) scene_->Unload();
    scene_.reset();
    prefs_.Save();
    paused_ = false;
    // Time left over from the old scene would otherwise count towards the new scene's first step.
    physicsAccumulator_ = 0.0;
    // Has to be set before the next line, because IndexInTable searches table_.
    table_ = &registry_->TableOf(name);
    scene_ = std::make_unique<Scene>(*this, std::string(name), IndexInTable(name));
    ++sceneLoads_;
    (*builder)(*scene_);
    if (registry_->Finisher()) registry_->Finisher()(*scene_);
    scene_->FinishBuilding();
    if (onSceneLoaded_) onSceneLoaded_(*scene_);
    return true;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(table_->size())) {
        log_.Error("No scene has build index " + std::to_string(buildIndex) + "; the load is ignored");
        return;
    }
    LoadScene(std::string_view((*table_)[buildIndex]));
}

void Engine::LoadScene(std::string_view name) {
    if (!registry_->FindBuilder(name)) {
        log_.Error("No scene is named \"" + std::string(name) + "\"; the load is ignored");
        return;
    }
    pendingScene_ = name;
    sceneRequested_ = true;
}

int Engine::IndexInTable(std::string_view name) const {
    auto found = std::find(table_->begin(), table_->end(), name);
    return found == table_->end() ? -1 : static_cast<int>(found - table_->begin());
}

void Engine::RunFrame(float unscaledDeltaTime) {
    if (!scene_) return;
    BeginFrame(std::max(unscaledDeltaTime, 0.0f));
    // Tested after BeginFrame, where the interface handler can pause or resume: a resume there
    // gives a game frame with a deltaTime of 0.
    if (paused_) {
        RunPausedFrame();
        return;
    }

    // 2. Physics steps.
    RunPhysicsSteps();

    // 3-6. Set-up, frame work, schedules and routines, late frame work.
    Scene& scene = *scene_;
    scene.RunStarts();
    scene.RunFrames();
    scene.schedules().RunDue(time_);
    scene.routines().ResumeInFrame(time_);
    scene.RunLateFrames();

    // 7-9. Drawing, end of frame, destroys.
    if (drawer_) drawer_->Draw(scene);
    scene.routines().ResumeAtEndOfFrame(time_);
    scene.RunDestroys();
    EndFrame();
}

// 1. Input, and what other processes saved since the last frame.
void Engine::BeginFrame(float unscaledDeltaTime) {
    prefs_.NoticeOtherSaves();
    if (inputSource_) inputSource_->Poll(input_);
    input_.BeginFrame(unscaledDeltaTime);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = unscaledDeltaTime;
    time_.unscaledTime += unscaledDeltaTime;
    if (paused_) {
        time_.deltaTime = 0.0f;
    } else {
        const float scale = std::max(time_.timeScale, 0.0f);
        // The cap applies after scaling: 0.5 s at scale 1 with a maximum of 0.1 counts as 0.1, and
        // game time falls behind real time by the rest.
        time_.deltaTime = std::min(unscaledDeltaTime * scale, time_.maximumDeltaTime);
        time_.time += time_.deltaTime;
    }
    if (interface_) interface_->Handle(*scene_, input_);
}

void Engine::RunPausedFrame() {
    if (pausedFrameHandler_) pausedFrameHandler_(*this);
    if (drawer_) drawer_->Draw(*scene_);
    EndFrame();
}

// 10. The frame's changes to the store, saved together; a scene load asked for during the frame.
void Engine::EndFrame() {
    prefs_.Save();
    if (sceneRequested_) LoadPendingScene();
}

void Engine::RunPhysicsSteps() {
    // The remainder carries over: 0.015 left plus a frame of 0.03 makes 0.045, which at a period
    // of 0.02 gives two steps and leaves 0.005.
    physicsAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    time_.inPhysicsStep = true;
    for (;;) {
        const float period = std::max(time_.fixedDeltaTime, kSmallestStepPeriod);
        if (physicsAccumulator_ < period) break;
        physicsAccumulator_ -= period;
        time_.deltaTime = period;
        time_.fixedTime += period;
        time_.stepCount += 1;
        Scene& scene = *scene_;
        scene.RunStarts();
        scene.RunSteps();
        scene.StepSystems(period);
        scene.routines().ResumeAfterPhysicsStep(time_);
        scene.RunDestroys();
    }
    time_.inPhysicsStep = false;
    time_.deltaTime = frameDelta;
}

void Engine::Quit() {
    if (quitHandler_) {
        quitHandler_(*this);
    } else {
        QuitNow();
    }
}

void Engine::LoadPendingScene() {
    // Cleared before the load, so that a LoadScene call made while the new scene is built stays
    // pending for the end of the next frame.
    sceneRequested_ = false;
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(name);
}

}  // namespace engine
