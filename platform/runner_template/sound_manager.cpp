/*
 * Shares a fixed set of voices among the sounds. PlaySound raises a record's play count and Finish
 * lowers it, once for each copy, so the two must stay paired. A copy ends by the unscaled clock,
 * `copySeconds` after it began, whatever its clip's length.
 */
#include "platform/runner_template/sound_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace platform::runner_template {

void SoundManager::OnCreate() {
    for (Voice& voice : voices_) {
        engine::GameObject& object = scene().CreateObject("voice", &gameObject());
        voice.source = object.AddComponent<engine::AudioSource>();
    }
}

void SoundManager::OnFrame() {
    const double now = time().unscaledTime;
    for (Voice& voice : voices_) {
        if (voice.sound && now >= voice.endsAt) Finish(voice);
    }
}

void SoundManager::PlaySound(shell::Sound& sound, bool specialSound, bool autoScaleVolume,
                             float volumeScale) {
    if (!specialSound && sound.simultaneousPlayCount >= maxSimultaneousPlays) return;
    Voice* voice = FreeVoice();
    if (!voice) return;
    // Counts the copies already playing, without this one: at volume 0.8, scale 1 and two copies,
    // the new one plays at 0.8 / 3, about 0.27.
    const float crowding = autoScaleVolume ? 1.0f + static_cast<float>(sound.simultaneousPlayCount) : 1.0f;
    voice->source->clip = sound.clip;
    voice->source->volume = std::clamp(volume * volumeScale / crowding, 0.0f, 1.0f);
    voice->source->Play();
    voice->sound = &sound;
    voice->endsAt = time().unscaledTime + copySeconds;
    sound.simultaneousPlayCount += 1;
}

// A free voice, or else the one whose copy ends first: a new sound cuts the oldest short.
SoundManager::Voice* SoundManager::FreeVoice() {
    Voice* soonest = nullptr;
    for (Voice& voice : voices_) {
        if (!voice.source) continue;
        if (!voice.sound) return &voice;
        if (!soonest || voice.endsAt < soonest->endsAt) soonest = &voice;
    }
    // Without this the cut sound's count would stay one too high and in time reach the limit for
    // good.
    if (soonest) Finish(*soonest);
    return soonest;
}

// The voice must hold a sound.
void SoundManager::Finish(Voice& voice) {
    voice.sound->simultaneousPlayCount -= 1;
    voice.sound = nullptr;
}

}  // namespace platform::runner_template
