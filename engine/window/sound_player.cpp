/*
 * Compares each enabled source's play count with the one remembered in `heard_` and sends the
 * difference to the output as clips.
 */
#include "engine/window/sound_player.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine::window {

void SoundPlayer::Update(const Scene& scene) {
    // A destroyed source's address may be reused by a new one: forget sources that are gone.
    std::erase_if(heard_, [](const auto& entry) { return !entry.second.source; });
    const bool soundOn = scene.engine().prefs().GetInt(AudioSource::kSoundSetting, 1) != 0;
    for (AudioSource* source : scene.Enabled<AudioSource>()) {
        auto [entry, added] = heard_.try_emplace(source);
        Heard& heard = entry->second;
        if (added) heard.source = source;
        const int newPlays = source->PlayCount() - heard.playCount;
        heard.playCount = source->PlayCount();
        if (newPlays <= 0 || !soundOn) continue;
        const SoundClip& clip = clips_.Find(source->clip);
        // Plays over the cap are dropped, not put off: the full count is already stored, so 6 new
        // plays sound 4 times now and none at the next update.
        for (int i = 0; i < std::min(newPlays, kMostPlaysAtOnce); ++i) output_.Play(clip, source->volume);
    }
}

}  // namespace engine::window
