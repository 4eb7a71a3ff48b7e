/*
 * Follows a sound from an AudioSource's Play call to mixed samples. The scene tests step a world,
 * let a SoundPlayer look over its scene and compare what reached a recording output, so they need
 * no sound device. The other tests take the parts singly: the length and loudness of the clips,
 * the Mixer's sums on constant clips, and an AudioDevice opened through SDL.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <SDL2/SDL_error.h>

#include "engine/components/audio_source.h"
#include "engine/window/audio_device.h"
#include "engine/window/mixer.h"
#include "engine/window/sound_clips.h"
#include "engine/window/sound_player.h"
#include "tests/engine_fixture.h"
#include "tests/window/offscreen_world.h"

namespace win = engine::window;

namespace {

constexpr int kRate = 8000;  // low, so that making the clips is quick

struct Played {
    std::string clip;
    float volume;
    bool operator==(const Played&) const = default;
};

// Keeps the plays in call order, repeats included, so a test can compare the whole list at once.
class RecordingOutput : public win::SoundOutput {
public:
    std::vector<Played> played;
    void Play(const win::SoundClip& clip, float volume) override { played.push_back({clip.name, volume}); }
};

// A scene of audio sources that play when told to, looked at by a sound player after each frame.
class SoundPlaying : public ::testing::Test {
protected:
    SoundPlaying() : clips_(kRate), player_(clips_, output_) {}

    engine::AudioSource& AddSource(engine::Scene& scene, const std::string& clip, float volume = 1.0f) {
        auto& source = scene.CreateObject(clip).AddComponent<engine::AudioSource>();
        source.clip = clip;
        source.volume = volume;
        return source;
    }

    // The world steps before the player looks, so a Play made ahead of this call is recorded
    // within it.
    void Frame() {
        world_.Frames(1);
        player_.Update(world_.scene());
    }

    TestWorld world_{[](engine::Scene&) {}};
    win::SoundClips clips_;
    RecordingOutput output_;
    // Declared after clips_ and output_, which its constructor takes: members are built in this
    // order and destroyed in reverse, so both exist for the player's whole life.
    win::SoundPlayer player_;
};

TEST_F(SoundPlaying, EveryPlaySinceTheLastFramePlaysItsClipAtItsVolume) {
    engine::Scene& scene = world_.Start();
    auto& bat = AddSource(scene, "bat", 0.5f);
    auto& coin = AddSource(scene, "coin");
    // A frame in which nothing was told to play: merely adding sources must make no sound.
    Frame();
    EXPECT_TRUE(output_.played.empty());
    bat.Play();
    bat.Play();
    coin.Play();
    Frame();
    // Two plays of one source between frames count as two, not as a single flag.
    EXPECT_EQ(output_.played, (std::vector<Played>{{"bat", 0.5f}, {"bat", 0.5f}, {"coin", 1.0f}}));
    output_.played.clear();
    Frame();
    EXPECT_TRUE(output_.played.empty()) << "a play is heard once";
}

TEST_F(SoundPlaying, AnUnknownClipPlaysTheClick) {
    engine::Scene& scene = world_.Start();
    AddSource(scene, "no such sound").Play();
    Frame();
    // The recorded name is that of the clip found, not the one asked for, which is how the
    // fallback shows.
    EXPECT_EQ(output_.played, (std::vector<Played>{{"click", 1.0f}}));
}

TEST_F(SoundPlaying, ASourceThatPlaysAsItIsMadeIsHeard) {
    engine::Scene& scene = world_.Start();
    // The player has already seen the scene once when the source appears, so a play made before
    // the source's first look must still count as new.
    Frame();
    AddSource(scene, "explosion").Play();
    Frame();
    EXPECT_EQ(output_.played, (std::vector<Played>{{"explosion", 1.0f}}));
}

TEST_F(SoundPlaying, SourcesMayBeDestroyedAndReplaced) {
    engine::Scene& scene = world_.Start();
    // Every new source plays exactly once, just as the destroyed one did. A player that mistook it
    // for its predecessor would see no change in the plays and record fewer than five.
    for (int round = 0; round < 5; ++round) {
        auto& source = AddSource(scene, "hit");
        source.Play();
        Frame();
        scene.Destroy(source.gameObject());
        Frame();
    }
    EXPECT_EQ(output_.played.size(), 5u) << "each new source's first play is heard";
}

TEST_F(SoundPlaying, SourcesOnInactiveObjectsStaySilentAndDoNotCatchUpLater) {
    engine::Scene& scene = world_.Start();
    auto& source = AddSource(scene, "jump");
    source.gameObject().SetActive(false);
    // Played while inactive, then looked at: this play is used up, and the later frame with the
    // object active must not bring it back.
    source.Play();
    Frame();
    EXPECT_TRUE(output_.played.empty());
    source.gameObject().SetActive(true);
    Frame();
    EXPECT_TRUE(output_.played.empty());
}

TEST_F(SoundPlaying, TheSoundSettingOffSilencesEveryPlayUntilItIsOnAgain) {
    engine::Scene& scene = world_.Start();
    auto& source = AddSource(scene, "coin");
    scene.engine().prefs().SetInt(engine::AudioSource::kSoundSetting, 0);
    source.Play();
    Frame();
    EXPECT_TRUE(output_.played.empty());
    scene.engine().prefs().SetInt(engine::AudioSource::kSoundSetting, 1);
    Frame();
    EXPECT_TRUE(output_.played.empty()) << "a play made while silenced is not heard later";
    source.Play();
    Frame();
    EXPECT_EQ(output_.played, (std::vector<Played>{{"coin", 1.0f}}));
}

TEST(SoundClips, HasEveryClipTheGamesAskFor) {
    const win::SoundClips clips(kRate);
    for (const char* name : {"click", "tap", "swing", "hit", "bat", "jump", "shoot", "coin", "explosion",
                             "whistle", "gameover", "wrong", "right"}) {
        const win::SoundClip& clip = clips.Find(name);
        // An unknown name yields the click, which would pass the checks below; comparing names
        // catches a missing clip.
        EXPECT_EQ(clip.name, name);
        // At 8000 samples a second, the bounds below mean roughly 160 to 12000 samples.
        const float seconds = static_cast<float>(clip.samples.size()) / kRate;
        EXPECT_GT(seconds, 0.02f) << name;
        EXPECT_LT(seconds, 1.5f) << name;
        float peak = 0.0f;
        for (float sample : clip.samples) peak = std::max(peak, std::fabs(sample));
        EXPECT_GT(peak, 0.1f) << name << " is audible";
        EXPECT_LE(peak, 1.0f) << name;
        // A last sample far from zero would drop suddenly to silence, which is heard as a click.
        EXPECT_LT(std::fabs(clip.samples.back()), 0.01f) << name << " ends without a click";
    }
}

// With every sample equal, the expected mix is one sum for as long as the same clips are playing.
win::SoundClip Constant(const char* name, float value, std::size_t length) {
    return {name, std::vector<float>(length, value)};
}

TEST(Mixer, AddsUpThePlayingClipsIntoEveryChannelUntilEachEnds) {
    const win::SoundClip longer = Constant("long", 0.2f, 6);
    const win::SoundClip shorter = Constant("short", 0.1f, 2);
    win::Mixer mixer;
    mixer.Play(longer, 1.0f);
    mixer.Play(shorter, 0.5f);
    float out[8 * 2];
    mixer.Mix(out, 4, 2);
    // The sum is 0.2 * 1.0 + 0.1 * 0.5 = 0.25, and tanh bends it to stay within -1 and 1. Samples
    // are interleaved, so out[0] and out[1] are the two channels of the first frame.
    EXPECT_NEAR(out[0], std::tanh(0.25f), 1e-6f);
    EXPECT_NEAR(out[1], std::tanh(0.25f), 1e-6f);
    EXPECT_NEAR(out[4], std::tanh(0.2f), 1e-6f) << "the short clip has ended";
    EXPECT_EQ(mixer.VoicesPlaying(), 1);
    mixer.Mix(out, 4, 2);
    // The first call used four of the long clip's six samples. Its last two fill frames 0 and 1
    // here, so out[2] still sounds and out[4], in frame 2, must be overwritten with silence.
    EXPECT_NEAR(out[2], std::tanh(0.2f), 1e-6f);
    EXPECT_EQ(out[4], 0.0f);
    EXPECT_EQ(mixer.VoicesPlaying(), 0);
}

TEST(Mixer, ANewClipTakesTheOldestVoiceWhenAllAreBusy) {
    const win::SoundClip old = Constant("old", 0.01f, 1000);
    const win::SoundClip fresh = Constant("fresh", 0.5f, 1000);
    win::Mixer mixer;
    mixer.Play(old, 1.0f);
    float out[10];
    // Moves the first voice ten samples on, making it the oldest before the others start. With
    // 1000 samples each, none ends during the test.
    mixer.Mix(out, 10, 1);
    for (std::size_t i = 1; i < win::Mixer::kVoices; ++i) mixer.Play(old, 1.0f);
    mixer.Play(fresh, 1.0f);
    EXPECT_EQ(mixer.VoicesPlaying(), static_cast<int>(win::Mixer::kVoices));
    mixer.Mix(out, 1, 1);
    // One old voice has given way to the fresh clip; if kVoices were 8, the sum would be 0.5 + 7 *
    // 0.01 = 0.57.
    const float expected = 0.5f + 0.01f * static_cast<float>(win::Mixer::kVoices - 1);
    EXPECT_NEAR(out[0], std::tanh(expected), 1e-5f);
}

TEST(AudioDevice, PlaysThroughAnySoundDriverWithoutComplaint) {
    UseOffscreenDevices();
    const win::SoundClips clips(win::AudioDevice::kSampleRate);  // outlives the device's thread
    // Declared after clips so that it is destroyed before them.
    const auto device = win::AudioDevice::Open();
    ASSERT_TRUE(device) << SDL_GetError();
    for (const win::SoundClip& clip : clips.all()) device->Play(clip, 0.5f);
}

}  // namespace
