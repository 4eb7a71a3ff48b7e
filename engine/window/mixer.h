#pragma once

#include <array>
#include <cstdint>

#include "engine/window/sound_clips.h"

namespace engine::window {

// Plays clips over each other: a fixed set of voices, so that mixing never allocates. When every
// voice is busy, a new clip takes the voice that has played longest.
class Mixer {
public:
    static constexpr std::size_t kVoices = 24;

    void Play(const SoundClip& clip, float volume);
    // Adds up the playing voices into interleaved frames of `channels` samples and moves on.
    void Mix(float* out, int frames, int channels);
    int VoicesPlaying() const;

private:
    struct Voice {
        const SoundClip* clip = nullptr;
        std::size_t position = 0;
        float volume = 0.0f;
    };
    std::array<Voice, kVoices> voices_{};
};

}  // namespace engine::window
