#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/options.h"
#include "engine/play/script.h"

namespace engine {
class Engine;
class SceneRegistry;
}  // namespace engine

namespace app {

// Plays an input script one frame at a time: the commands up to the next wait are queued and take
// effect at the start of the next frame; waits count frames or seconds of unscaled time; dumps
// print a snapshot. Commands left after the last wait still get the one frame they need.
class ScriptPlayer {
public:
    ScriptPlayer(const std::vector<engine::ScriptCommand>& commands, std::ostream& dumps)
        : commands_(commands), dumps_(dumps) {}

    // Goes through the commands until one waits; false once the script is over.
    bool Advance(engine::Engine& engine);
    // Runs the calls due at the start of the frame about to run.
    void BeforeFrame(engine::Engine& engine);
    // Whether the script will be over once the frame about to run (of `dt` seconds) has run: no
    // more frames to wait, nothing left but dumps. Asked after BeforeFrame.
    bool EndsAfterThisFrame(const engine::Engine& engine, float dt) const;
    // The frame time the script set, or `otherwise`.
    float FrameTime(float otherwise) const { return frameTime_.value_or(otherwise); }

private:
    const std::vector<engine::ScriptCommand>& commands_;
    std::ostream& dumps_;
    std::size_t next_ = 0;
    long framesLeft_ = 0;
    bool waitingForTime_ = false;
    double waitUntil_ = 0.0;  // unscaled seconds
    bool queued_ = false;     // commands wait for the next frame
    std::vector<const engine::ScriptCommand*> calls_;
    std::vector<engine::Touch> touches_;
    bool touchesGiven_ = false;
    std::optional<std::pair<int, int>> screen_;
    std::optional<float> frameTime_;
};

// Reads and checks what a run needs before it starts: the script must parse and the scene must exist.
// What the script sets up before its first wait (scene, seed, screen, mobile flag) goes into
// `options`. False, with the message written to `err`, when the run must stop with status 2.
bool PrepareRun(Options& options, const engine::SceneRegistry& registry, std::ostream& err,
                engine::ParsedScript& script);

// Sets an engine up from the options: screen, mobile flag, seed, prefs file, the pack's quit rule.
void Configure(engine::Engine& engine, const Options& options);

// Runs frames at the options' fixed frame time until the script is over, or until --frames N
// frames have run; without a script or --frames, 60 frames. `beforeLastFrame`, when given, is
// called before the frame that is expected to be the last.
void RunScriptedFrames(engine::Engine& engine, const Options& options, ScriptPlayer& player,
                       const std::function<void()>& beforeLastFrame = {});

}  // namespace app
