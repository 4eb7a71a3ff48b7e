/*
 * Mixes one-channel clips into interleaved output. Play assigns a voice, Mix advances it, and a
 * null clip marks a voice as free.
 */
#include "engine/window/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::window {

// The voice keeps a pointer, so the clip must outlive its playback. Silent or empty requests take
// no voice.
void Mixer::Play(const SoundClip& clip, float volume) {
    if (clip.samples.empty() || volume <= 0.0f) return;
    Voice* chosen = &voices_[0];
    for (Voice& voice : voices_) {
        if (!voice.clip) {
            chosen = &voice;
            break;
        }
        // Until a free voice turns up, remembers the one with the most samples played.
        if (voice.position > chosen->position) chosen = &voice;
    }
    *chosen = {&clip, 0, std::min(volume, 1.0f)};
}

void Mixer::Mix(float* out, int frames, int channels) {
    const auto count = static_cast<std::size_t>(std::max(frames, 0));
    const auto width = static_cast<std::size_t>(std::max(channels, 1));
    std::fill(out, out + count * width, 0.0f);
    for (Voice& voice : voices_) {
        if (!voice.clip) continue;
        const std::vector<float>& samples = voice.clip->samples;
        // The subtraction cannot wrap, since finished voices are freed below. With 512 frames
        // wanted and 300 samples left, 300 are added and the rest stays silent.
        const std::size_t n = std::min(count, samples.size() - voice.position);
        for (std::size_t i = 0; i < n; ++i) {
            const float sample = samples[voice.position + i] * voice.volume;
            for (std::size_t c = 0; c < width; ++c) out[i * width + c] += sample;
        }
        voice.position += n;
        if (voice.position >= samples.size()) voice = {};
    }
    // Many loud sounds at once bend smoothly into range instead of clipping harshly.
    for (std::size_t i = 0; i < count * width; ++i) out[i] = std::tanh(out[i]);
}

int Mixer::VoicesPlaying() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

}  // namespace engine::window
