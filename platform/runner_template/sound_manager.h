#pragma once

#include <array>

#include "engine/components/audio_source.h"
#include "engine/core/component.h"
#include "shell/shell.h"

namespace platform::runner_template {

// Plays the run's sounds on a few voices of its own. Each of its sound records counts the copies of
// that sound playing now; a sound already playing `maxSimultaneousPlays` times is not started again,
// unless it is a special sound, which always gets a voice.
class SoundManager : public engine::Component {
public:
    static constexpr int kVoices = 6;

    shell::Sound gameOverSound{"gameover"};
    shell::Sound goldSound{"gold"};
    int maxSimultaneousPlays = 3;
    float copySeconds = 0.35f;  // how long one copy counts as playing
    float volume = 0.8f;

    void OnCreate() override;
    void OnFrame() override;

    // Plays one of this manager's own sound records. With `autoScaleVolume` each copy already
    // playing makes the new one quieter, so that a burst of the same sound does not grow loud.
    void PlaySound(shell::Sound& sound, bool specialSound, bool autoScaleVolume, float volumeScale);

private:
    struct Voice {
        engine::Ref<engine::AudioSource> source;
        shell::Sound* sound = nullptr;  // one of this manager's records; none while the voice is free
        double endsAt = 0.0;
    };

    Voice* FreeVoice();
    static void Finish(Voice& voice);

    std::array<Voice, kVoices> voices_;
};

}  // namespace platform::runner_template
