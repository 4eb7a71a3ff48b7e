/*
 * Answers a ball entering the wicket's trigger with a hit effect, slow motion, a shake of the
 * stumps and a score text, then has the ball removed.
 */
#include "cricket/wicketscript.h"

#include "cricket/ball_contact.h"
#include "engine/physics/collider3d.h"
#include "platform/tween.h"

namespace cricket {

namespace {

struct Shake {
    float duration;
    float strength;
    int vibrato;
    float randomness;
    bool fadeOut;
};
constexpr Shake kStumpsShake{0.2f, 0.5f, 5, 45.0f, true};

}  // namespace

void wicketscript::OnTriggerEnter3D(const engine::Collider3D& other) {
    // Anything else that enters the trigger changes nothing.
    if (!IsBall(other)) return;
    engine::GameObject& ball = other.gameObject();
    ShowHitEffect(scene(), ballhitEffect, ball);
    TM->DoSlowmotion();
    platform::Tween::ShakeScale(gameObject(), kStumpsShake.duration, kStumpsShake.strength,
                                kStumpsShake.vibrato, kStumpsShake.randomness, kStumpsShake.fadeOut);
    ShowTextAt(scene(), ball, "4");
    // Last, because the effect and the text above are given this same ball.
    DestroyBallLater(scene(), ball);
}

}  // namespace cricket
