#include "shell/launcher_settings.h"

#include "engine/components/audio_source.h"
#include "engine/core/engine.h"

namespace shell {

namespace {
constexpr int kOn = 1;
constexpr int kOff = 0;
}  // namespace

void LauncherSettings::OnStart() { ShowSound(); }

// Any value but 0 counts as on, as the window reads it.
bool LauncherSettings::SoundOn() const {
    return prefs().GetInt(engine::AudioSource::kSoundSetting, kOn) != kOff;
}

void LauncherSettings::ToggleSound() {
    prefs().SetInt(engine::AudioSource::kSoundSetting, SoundOn() ? kOff : kOn);
    ShowSound();
}

void LauncherSettings::ToggleFullScreen() { engine().ToggleFullScreen(); }

void LauncherSettings::ShowSound() {
    if (engine::Text* label = soundLabel.Get()) label->text = SoundOn() ? "Sound: On" : "Sound: Off";
}

}  // namespace shell
