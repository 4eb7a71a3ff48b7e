#pragma once

#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/play/bot.h"

namespace fighter {

// Plays the spin fighter as a decent player would: it presses Play, and during a match it watches
// which way the gloves turn and the enemies flying in, and taps so that a glove comes round to meet
// the enemy that will arrive first. On the end screen it presses Restart after a moment's look.
class FighterBot : public engine::Bot {
public:
    // How far ahead a tap is planned, in frames: an enemy slower than that is left for later.
    static constexpr int kLookAheadFrames = 240;

    void Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) override;

private:
    // An enemy on its way in, as seen from the fighter's centre.
    struct Approach {
        float distance = 0.0f;  // from the centre, world units
        float angle = 0.0f;     // degrees, counter-clockwise from the x axis
        float speed = 0.0f;     // world units per frame towards the centre
        float radius = 0.0f;    // as drawn
    };
    // An enemy in view, followed from the frame it was first seen to judge its speed.
    struct Sighting {
        engine::Ref<engine::GameObject> enemy;
        float firstDistance = 0.0f;
        int firstFrame = 0;
        int lastFrame = 0;
        float misjudgement = 1.0f;  // a player's eye for its speed: a few per cent off
    };

    void PressScreenControl(const engine::Scene& scene, engine::Input& input, engine::Random& random);
    void Fight(const engine::Scene& scene, engine::Input& input, engine::Random& random,
               const engine::GameObject& glove);
    void ReadTurn(float gloveAngle);
    // The enemy in view that would reach the fighter's body first, if any.
    bool MostUrgent(const engine::Scene& scene, const engine::Input& input, engine::Random& random,
                    common::Vector3 centre, Approach& found);
    // The glove on the present turn, frame by frame until the enemy reaches the body: where it
    // stands after each frame, and the square of its nearest gap to the enemy so far.
    struct Turning {
        std::array<float, kLookAheadFrames + 2> angle{};
        std::array<float, kLookAheadFrames + 2> nearest{};
        int frames = 0;  // frames followed
    };

    bool TapHelps(const Approach& enemy, float gloveAngle) const;
    void FollowPresentTurn(const Approach& enemy, float gloveAngle, Turning& turning) const;
    float SquaredGap(const Approach& enemy, float angle, int frame) const;
    static bool Reached(const Approach& enemy, int frame);
    // How far into the enemy the nearer glove comes on its way in (positive: they meet), when the
    // turn goes on as it is for `framesBeforeFlip` frames and the other way after.
    float Depth(const Approach& enemy, const Turning& asItIs, int framesBeforeFlip) const;
    void Tap(engine::Input& input);

    int frame_ = 0;  // frames played, this one included
    bool gloveSeen_ = false;
    bool turnKnown_ = false;
    float lastGloveAngle_ = 0.0f;
    float turn_ = 0.0f;  // signed degrees per frame, counter-clockwise positive
    bool tappedLastFrame_ = false;
    int lastTapFrame_ = -1000;
    float gloveDistance_ = 0.0f;  // from the centre to a glove's middle
    float reach_ = 0.0f;          // a glove's radius and an enemy's: they meet within this
    std::vector<Sighting> sightings_;
    int screenSeenFrames_ = 0;  // frames a start or end screen has been shown
    int screenLookFrames_ = 0;  // how long to look at it before pressing
};

}  // namespace fighter
