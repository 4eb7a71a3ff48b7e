#pragma once

#include <ostream>

#include "app/options.h"
#include "engine/core/engine.h"

namespace app {

// Writes a window session's input as an input script, so that the headless runner replays it to the
// same trace, frame for frame: first how the session was run (scene, seed, screen, mobile flag), then
// for each frame its frame time and screen size when they change, what was queued for it (the
// devices', a script's, a bot's), and a wait of one frame.
class SessionRecorder : public engine::InputSource {
public:
    SessionRecorder(std::ostream& out, engine::InputSource* wrapped, const Options& options,
                    const engine::Prefs& prefs);

    // The time of the frame about to run; before each frame.
    void SetFrameTime(float seconds) { frameTime_ = seconds; }
    void Poll(engine::Input& input) override;

private:
    void WriteEvent(const engine::Input::Event& event);

    std::ostream& out_;
    engine::InputSource* wrapped_;
    float frameTime_ = 0.0f;
    float writtenFrameTime_ = -1.0f;
    int width_;
    int height_;
};

}  // namespace app
