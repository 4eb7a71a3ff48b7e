#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/play/bot.h"

namespace engine {

// Plays the running scene with its bot: an input source that first polls the source it wraps (the
// window's devices, or none), then lets the bot of the active scene add its input. A scene without
// a bot is left to the wrapped source. The bot is made anew whenever a scene is loaded, and
// whatever the last one held is let go of then.
class Autoplay : public InputSource {
public:
    Autoplay(Engine& engine, InputSource* wrapped, std::uint32_t seed)
        : engine_(engine), wrapped_(wrapped), random_(seed) {}

    void Poll(Input& input) override;

    // Whether a bot plays the active scene.
    bool Playing() const { return bot_ != nullptr; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    Engine& engine_;
    InputSource* wrapped_;
    Random random_;
    std::uint64_t sceneLoad_ = 0;  // of the scene the bot was made for
    std::unique_ptr<Bot> bot_;
    bool enabled_ = true;
};

}  // namespace engine
