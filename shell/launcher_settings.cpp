/*
 * Switches the stored sound and vibration settings between 1 and 0. The labels are rewritten from
 * the store at the start and after each toggle, so no second copy of the state can drift from it.
 * Full screen goes straight to the engine.
 */
#include "shell/launcher_settings.h"

#include "engine/components/audio_source.h"
#include "engine/core/engine.h"

namespace shell {

namespace {
constexpr int kOn = 1;
constexpr int kOff = 0;
}  // namespace

void LauncherSettings::OnStart() { Show(); }

// Any value but 0 counts as on, as the window reads it.
bool LauncherSettings::On(const char* setting) const { return prefs().GetInt(setting, kOn) != kOff; }

void LauncherSettings::ToggleSound() {
    // With nothing stored On gives true, so the first press writes 0 and the next one 1.
    prefs().SetInt(engine::AudioSource::kSoundSetting, On(engine::AudioSource::kSoundSetting) ? kOff : kOn);
    Show();
}

void LauncherSettings::ToggleVibration() {
    prefs().SetInt(engine::Engine::kVibrationSetting, On(engine::Engine::kVibrationSetting) ? kOff : kOn);
    Show();
}

void LauncherSettings::ToggleFullScreen() { engine().ToggleFullScreen(); }

void LauncherSettings::Show() {
    // Either label may be missing; its setting still toggles.
    if (engine::Text* label = soundLabel.Get())
        label->text = On(engine::AudioSource::kSoundSetting) ? "Sound: On" : "Sound: Off";
    if (engine::Text* label = vibrationLabel.Get())
        label->text = On(engine::Engine::kVibrationSetting) ? "Vibration: On" : "Vibration: Off";
}

}  // namespace shell
