#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {

// Plays a short clip. The window's audio synthesises the clips by name at start-up; without a
// window a play is only counted. A source that is not active and enabled plays nothing.
class AudioSource : public Component {
public:
    using Kind = ComponentKindOf<ComponentKind::AudioSource, AudioSource>;

    // The pack's sound setting, in the prefs store: 0 silences every source, 1 (the default) not.
    static constexpr const char* kSoundSetting = "Sound";

    std::string clip = "click";
    float volume = 1.0f;

    void Play() {
        if (IsActiveAndEnabled()) playCount_ += 1;
    }
    int PlayCount() const { return playCount_; }

private:
    int playCount_ = 0;
};

}  // namespace engine
