#include "engine/window/audio_device.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

namespace engine::window {

namespace {

// Without sound cards, SDL's ALSA driver fills the terminal with the sound library's complaints:
// only the sound servers are worth asking then.
void SkipSoundCardsWhenThereAreNone() {
#ifdef __EMSCRIPTEN__  // a browser plays through its own sound, with no sound cards to look for
    return;
#endif
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    std::error_code error;
    if ((asked && *asked) || std::filesystem::exists("/dev/snd", error)) return;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire");
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    SkipSoundCardsWhenThereAreNone();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;
    wanted.callback = &AudioDevice::Fill;
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // SDL converts to what the device takes, except for the number of channels.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device->device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->channels_ = obtained.channels;
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

void AudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Play(const SoundClip& clip, float volume) {
    SDL_LockAudioDevice(device_);
    mixer_.Play(clip, volume);
    SDL_UnlockAudioDevice(device_);
}

// Runs on SDL's audio thread, with the device locked.
void AudioDevice::Fill(void* self, unsigned char* stream, int bytes) {
    auto& device = *static_cast<AudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float)) / device.channels_;
    device.mixer_.Mix(reinterpret_cast<float*>(stream), frames, device.channels_);
}

}  // namespace engine::window
