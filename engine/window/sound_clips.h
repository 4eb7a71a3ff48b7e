#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::window {

// A mono sound, samples in -1..1.
struct SoundClip {
    std::string name;
    std::vector<float> samples;
};

// The games' sounds, made by synthesis at start-up: no sound files. Clips by name:
// click, tap, swing, hit, bat, jump, shoot, coin, explosion, whistle, gameover, wrong, right,
// and a few more (punch, arrow, sword, win, lose, gold).
class SoundClips {
public:
    explicit SoundClips(int sampleRate);

    int sampleRate() const { return sampleRate_; }
    // The clip of that name; "click" for a name there is no clip for.
    const SoundClip& Find(std::string_view name) const;
    const std::vector<SoundClip>& all() const { return clips_; }

private:
    int sampleRate_;
    std::vector<SoundClip> clips_;
};

}  // namespace engine::window
