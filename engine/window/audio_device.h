#pragma once

#include <memory>

#include "engine/window/mixer.h"
#include "engine/window/sound_player.h"

namespace engine::window {

// The system's sound output, through SDL. Opening fails quietly where there is no sound device;
// the pack then plays without sound. Its thread plays from the clips it was given until the device
// is destroyed: the clips must outlive it.
class AudioDevice : public SoundOutput {
public:
    static constexpr int kSampleRate = 48000;

    static std::unique_ptr<AudioDevice> Open();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() override;

    void Play(const SoundClip& clip, float volume) override;
    // A paused device plays nothing and keeps its place in every sound, to go on when resumed.
    void SetPaused(bool paused);

private:
    AudioDevice() = default;
    static void Fill(void* self, unsigned char* stream, int bytes);

    Mixer mixer_;
    unsigned int device_ = 0;
    int channels_ = 2;
    bool paused_ = false;
};

// A sound output that drops every clip.
class SilentOutput : public SoundOutput {
public:
    void Play(const SoundClip&, float) override {}
};

}  // namespace engine::window
