#include "fighter/sound_setting.h"

#include "engine/components/audio_source.h"
#include "engine/core/prefs.h"

namespace fighter {

namespace {
constexpr int kOn = 1;
constexpr int kOff = 0;
}  // namespace

// Any value but 0 counts as on, as the window reads it.
bool SoundSetting::SoundOn() const { return prefs().GetInt(engine::AudioSource::kSoundSetting, kOn) != kOff; }

void SoundSetting::Toggle() {
    prefs().SetInt(engine::AudioSource::kSoundSetting, SoundOn() ? kOff : kOn);
    ShowState();
}

void SoundSetting::ShowState() { label->text = SoundOn() ? "Sound: On" : "Sound: Off"; }

}  // namespace fighter
