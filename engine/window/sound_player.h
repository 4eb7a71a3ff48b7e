#pragma once

#include <unordered_map>

#include "engine/components/audio_source.h"
#include "engine/core/ref.h"
#include "engine/window/sound_clips.h"

namespace engine {
class Scene;
}

namespace engine::window {

// Where played clips go: the audio device, or nowhere when muted.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void Play(const SoundClip& clip, float volume) = 0;
};

// Plays a clip for every play of the scene's audio sources since the last look: sources count
// their plays, and the player remembers each source's count (a source it has not seen before
// has played none). Sources may come and go between looks. With the prefs store's sound setting
// off, plays are counted and not heard.
class SoundPlayer {
public:
    SoundPlayer(const SoundClips& clips, SoundOutput& output) : clips_(clips), output_(output) {}

    void Update(const Scene& scene);

private:
    struct Heard {
        Ref<AudioSource> source;
        int playCount = 0;
    };
    static constexpr int kMostPlaysAtOnce = 4;  // of one source in one frame

    const SoundClips& clips_;
    SoundOutput& output_;
    std::unordered_map<const AudioSource*, Heard> heard_;
};

}  // namespace engine::window
