#pragma once

#include <string>

#include "engine/component.h"

namespace engine {

// Plays a short clip. The window's audio synthesises the clips by name at start-up; without a
// window a play is only counted.
class AudioSource : public Component {
public:
    std::string clip = "click";
    float volume = 1.0f;

    void Play() { playCount_ += 1; }
    int PlayCount() const { return playCount_; }

private:
    int playCount_ = 0;
};

}  // namespace engine
