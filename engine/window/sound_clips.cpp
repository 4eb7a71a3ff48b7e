/*
 * Builds a table of named sounds from sine waves and filtered noise. Each clip function creates a
 * Synth of a fixed length, adds voices that sum into its one sample buffer, and ends with Finish,
 * which scales the result and moves the buffer out. Gains therefore only set the balance between
 * the voices of a clip, while the peak given to Finish sets its loudness. The constructor makes
 * all the clips up front, and Find just looks them up.
 */
#include "engine/window/sound_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace engine::window {

namespace {

constexpr float kTwoPi = 6.2831853f;

// A little synthesiser: each clip is a sum of voices written into a buffer of samples.
class Synth {
public:
    // The buffer length is fixed here; a voice that runs past it is cut off by ForEach.
    Synth(int sampleRate, float seconds)
        : rate_(static_cast<float>(sampleRate)), samples_(static_cast<std::size_t>(seconds * rate_), 0.0f) {}

    // A tone gliding from one pitch to another, with a quick attack and an exponential decay.
    // `square` blends a sine (0) into a square wave (1).
    void Tone(float start, float from, float to, float length, float decay, float gain, float square = 0.0f) {
        // The phase is summed sample by sample because the pitch moves. Computing sin(2 pi * pitch
        // * t) instead would overshoot: a glide from 280 to 760 Hz would end sounding at 1240 Hz.
        float phase = 0.0f;
        ForEach(start, length, [&](float t, float& sample) {
            const float pitch = from + (to - from) * (t / length);
            phase += kTwoPi * pitch / rate_;
            const float sine = std::sin(phase);
            // Moves the sine towards its own sign: a sine of 0.6 with `square` at 0.5 becomes 0.6
            // + (1 - 0.6) * 0.5 = 0.8.
            const float wave = sine + (std::copysign(1.0f, sine) - sine) * square;
            sample += wave * gain * Envelope(t, length, decay);
        });
    }

    // A steady tone warbling around its pitch (a referee's whistle), swelling in and out.
    void Trill(float start, float pitch, float depth, float warbleHz, float length, float gain) {
        float phase = 0.0f;
        ForEach(start, length, [&](float t, float& sample) {
            phase += kTwoPi * (pitch + depth * std::sin(kTwoPi * warbleHz * t)) / rate_;
            // Rises over the first 30 ms and falls over the last 80 ms; at 15 ms the factor is
            // 0.5.
            const float swell = std::min(t / 0.03f, 1.0f) * std::min((length - t) / 0.08f, 1.0f);
            sample += std::sin(phase) * gain * swell;
        });
    }

    // Noise through a low-pass filter whose cutoff glides; lower cutoffs sound duller.
    void Noise(float start, float length, float decay, float gain, float cutoffFrom, float cutoffTo) {
        float low = 0.0f;
        ForEach(start, length, [&](float t, float& sample) {
            const float cutoff = cutoffFrom + (cutoffTo - cutoffFrom) * (t / length);
            // The share of the gap to the new noise value closed in one sample. For a positive
            // cutoff it stays between 0 and 1, so the filter cannot run away; 6000 Hz at a rate of
            // 44100 gives about 0.57.
            const float blend = 1.0f - std::exp(-kTwoPi * cutoff / rate_);
            low += (Random() - low) * blend;
            sample += low * gain * Envelope(t, length, decay);
        });
    }

    // A swell that rises and falls, for whooshes.
    void Whoosh(float start, float length, float gain) {
        // `low` follows the noise and `band` follows `low` more slowly; their difference drops the
        // deepest rumble as well as the hiss. The cutoff climbs from 300 to 2500 Hz at the middle
        // and returns.
        float low = 0.0f;
        float band = 0.0f;
        ForEach(start, length, [&](float t, float& sample) {
            const float shape = std::sin(3.14159265f * t / length);
            const float cutoff = 300.0f + 2200.0f * shape;
            const float blend = 1.0f - std::exp(-kTwoPi * cutoff / rate_);
            low += (Random() - low) * blend;
            band += (low - band) * 0.08f;
            sample += (low - band) * gain * shape * shape;
        });
    }

    // Call it once, after the last voice, since the samples are moved out.
    std::vector<float> Finish(float peak) {
        float loudest = 0.0f;
        for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
        // A silent buffer is left alone, which avoids dividing by zero.
        if (loudest > 0.0f) {
            for (float& s : samples_) s *= peak / loudest;
        }
        // A short fade at the end, so that no clip stops with a click.
        const std::size_t fade =
            std::min<std::size_t>(samples_.size(), static_cast<std::size_t>(rate_ * 0.005f));
        // Counts back from the end: the last sample is multiplied by 0, and the factor nears 1 at
        // the start of the fade. The fade is capped at the clip's length so the index cannot go
        // below zero.
        for (std::size_t i = 0; i < fade; ++i) {
            samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
        return std::move(samples_);
    }

private:
    // The attack lasts 4 ms, or a tenth of a shorter voice: 1 ms for a 10 ms burst. `decay` is per
    // second, so 90 falls to about a third after 11 ms.
    static float Envelope(float t, float length, float decay) {
        const float attack = std::min(0.004f, length * 0.1f);
        const float rise = t < attack ? t / attack : 1.0f;
        return rise * std::exp(-t * decay);
    }

    // Calls `write` with the time since the voice's own start and the sample to add to. A zero
    // length makes no calls, so the callbacks may divide by it. `start` and `length` must not be
    // negative, as they are converted to unsigned counts.
    template <class F>
    void ForEach(float start, float length, F&& write) {
        const auto first = static_cast<std::size_t>(start * rate_);
        const auto count = static_cast<std::size_t>(length * rate_);
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            write(static_cast<float>(i) / rate_, samples_[first + i]);
        }
    }

    // Deterministic noise, so that every start-up makes the same sounds.
    float Random() {
        // The multiplication wraps at 32 bits by design. The upper 24 bits, which a float holds
        // exactly, are scaled to 0..2 and shifted to -1 up to just below 1.
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

    // Must stay declared before `samples_`, whose initialiser uses it.
    float rate_;
    std::vector<float> samples_;
    // Each Synth starts from the same seed, so a clip's noise does not depend on the clips made
    // before it.
    std::uint32_t seed_ = 22222u;
};

std::vector<float> Click(int rate) {
    Synth s(rate, 0.05f);
    s.Tone(0.0f, 1800.0f, 1200.0f, 0.05f, 90.0f, 1.0f);
    s.Noise(0.0f, 0.01f, 400.0f, 0.4f, 6000.0f, 3000.0f);
    return s.Finish(0.45f);
}

std::vector<float> Tap(int rate) {
    Synth s(rate, 0.07f);
    s.Tone(0.0f, 900.0f, 700.0f, 0.07f, 60.0f, 1.0f);
    return s.Finish(0.4f);
}

std::vector<float> Swing(int rate) {
    Synth s(rate, 0.28f);
    s.Whoosh(0.0f, 0.28f, 1.0f);
    return s.Finish(0.5f);
}

std::vector<float> Hit(int rate) {
    Synth s(rate, 0.22f);
    s.Tone(0.0f, 160.0f, 55.0f, 0.22f, 18.0f, 1.0f);
    s.Noise(0.0f, 0.08f, 45.0f, 0.8f, 2500.0f, 600.0f);
    return s.Finish(0.7f);
}

std::vector<float> Bat(int rate) {
    Synth s(rate, 0.18f);
    s.Tone(0.0f, 720.0f, 680.0f, 0.18f, 30.0f, 1.0f);
    s.Tone(0.0f, 1450.0f, 1400.0f, 0.1f, 55.0f, 0.5f);
    s.Noise(0.0f, 0.015f, 250.0f, 0.9f, 8000.0f, 4000.0f);
    return s.Finish(0.7f);
}

std::vector<float> Jump(int rate) {
    Synth s(rate, 0.2f);
    s.Tone(0.0f, 280.0f, 760.0f, 0.2f, 9.0f, 1.0f, 0.35f);
    return s.Finish(0.4f);
}

std::vector<float> Shoot(int rate) {
    Synth s(rate, 0.3f);
    s.Noise(0.0f, 0.3f, 16.0f, 1.0f, 7000.0f, 900.0f);
    s.Tone(0.0f, 900.0f, 120.0f, 0.15f, 25.0f, 0.6f, 0.5f);
    return s.Finish(0.6f);
}

// The second note starts as the first ends, and 0.08 + 0.3 fills the 0.38 seconds exactly.
std::vector<float> Coin(int rate) {
    Synth s(rate, 0.38f);
    s.Tone(0.0f, 988.0f, 988.0f, 0.08f, 4.0f, 0.8f, 0.6f);
    s.Tone(0.08f, 1319.0f, 1319.0f, 0.3f, 8.0f, 0.8f, 0.6f);
    return s.Finish(0.35f);
}

std::vector<float> Explosion(int rate) {
    Synth s(rate, 1.0f);
    s.Noise(0.0f, 1.0f, 4.5f, 1.0f, 1800.0f, 120.0f);
    s.Tone(0.0f, 90.0f, 35.0f, 0.6f, 6.0f, 0.8f);
    return s.Finish(0.8f);
}

std::vector<float> Whistle(int rate) {
    Synth s(rate, 0.65f);
    s.Trill(0.0f, 2900.0f, 180.0f, 28.0f, 0.65f, 1.0f);
    s.Noise(0.0f, 0.65f, 0.5f, 0.1f, 6000.0f, 6000.0f);
    return s.Finish(0.35f);
}

// Notes overlap: each rings for 0.25 seconds after the next one starts, and the buffer has the
// same extra for the last. Four notes of 0.22 take 4 * 0.22 + 0.25 = 1.13 seconds.
std::vector<float> Melody(int rate, std::initializer_list<float> notes, float noteLength, float square,
                          float peak) {
    Synth s(rate, noteLength * static_cast<float>(notes.size()) + 0.25f);
    float start = 0.0f;
    for (float note : notes) {
        s.Tone(start, note, note, noteLength + 0.25f, 5.0f, 1.0f, square);
        start += noteLength;
    }
    return s.Finish(peak);
}

std::vector<float> Wrong(int rate) {
    Synth s(rate, 0.42f);
    s.Tone(0.0f, 196.0f, 196.0f, 0.18f, 3.0f, 1.0f, 0.8f);
    s.Tone(0.2f, 147.0f, 140.0f, 0.22f, 4.0f, 1.0f, 0.8f);
    return s.Finish(0.3f);
}

std::vector<float> Punch(int rate) {
    Synth s(rate, 0.2f);
    s.Tone(0.0f, 120.0f, 50.0f, 0.2f, 20.0f, 1.0f);
    s.Noise(0.0f, 0.05f, 60.0f, 1.0f, 1500.0f, 400.0f);
    return s.Finish(0.75f);
}

std::vector<float> Arrow(int rate) {
    Synth s(rate, 0.25f);
    s.Noise(0.0f, 0.25f, 10.0f, 1.0f, 5000.0f, 1500.0f);
    s.Tone(0.0f, 330.0f, 250.0f, 0.08f, 40.0f, 0.5f);
    return s.Finish(0.45f);
}

// The ringing tones enter at 0.1 seconds, before the whoosh ends at 0.18, and last to the end of
// the buffer.
std::vector<float> Sword(int rate) {
    Synth s(rate, 0.35f);
    s.Whoosh(0.0f, 0.18f, 0.8f);
    s.Tone(0.1f, 2500.0f, 2450.0f, 0.25f, 12.0f, 0.5f);
    s.Tone(0.1f, 3700.0f, 3650.0f, 0.25f, 16.0f, 0.3f);
    return s.Finish(0.5f);
}

}  // namespace

SoundClips::SoundClips(int sampleRate) : sampleRate_(sampleRate) {
    const int r = sampleRate;
    // "click" has to stay first, because Find falls back to the front of this list.
    clips_ = {
        {"click", Click(r)},
        {"tap", Tap(r)},
        {"swing", Swing(r)},
        {"hit", Hit(r)},
        {"bat", Bat(r)},
        {"jump", Jump(r)},
        {"shoot", Shoot(r)},
        {"coin", Coin(r)},
        {"gold", Coin(r)},
        {"explosion", Explosion(r)},
        {"whistle", Whistle(r)},
        {"gameover", Melody(r, {392.0f, 311.0f, 262.0f, 196.0f}, 0.22f, 0.3f, 0.4f)},
        {"lose", Melody(r, {330.0f, 262.0f, 196.0f}, 0.2f, 0.3f, 0.4f)},
        {"wrong", Wrong(r)},
        {"right", Melody(r, {1047.0f, 1319.0f, 1568.0f}, 0.08f, 0.2f, 0.35f)},
        {"win", Melody(r, {523.0f, 659.0f, 784.0f, 1047.0f}, 0.12f, 0.3f, 0.4f)},
        {"punch", Punch(r)},
        {"arrow", Arrow(r)},
        {"sword", Sword(r)},
    };
}

// Matches the exact name. The reference points into `clips_`, so it is good for as long as this
// object lives.
const SoundClip& SoundClips::Find(std::string_view name) const {
    for (const SoundClip& clip : clips_) {
        if (clip.name == name) return clip;
    }
    return clips_.front();
}

}  // namespace engine::window
