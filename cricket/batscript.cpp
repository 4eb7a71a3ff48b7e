/*
 * Answers a ball entering the bat's trigger with an effect, a text, two impulses and a delayed
 * removal.
 */
#include "cricket/batscript.h"

#include "cricket/ball_contact.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/rigidbody3d.h"

namespace cricket {

namespace {
constexpr engine::Vector3 kLift{0.0f, 2.0f, 0.0f};
}

void batscript::OnTriggerEnter3D(const engine::Collider3D& other) {
    if (!IsBall(other)) return;
    engine::GameObject& ball = other.gameObject();
    ShowHitEffect(scene(), ballhitEffect, ball);
    ShowTextAt(scene(), ball, "SMASH");
    // A ball with no rigidbody gets no impulse, but is still removed later.
    if (engine::Rigidbody3D* body = other.attachedRigidbody()) Strike(*body);
    DestroyBallLater(scene(), ball);
}

// Not normalised: the farther the ball from the bat's origin, the harder the strike.
void batscript::Strike(engine::Rigidbody3D& ball) const {
    // With strikeForce 3, a ball at offset (0, 0, 1.5) gets an impulse of (0, 0, 4.5), and kLift
    // brings the total to (0, 2, 4.5).
    const engine::Vector3 away = ball.gameObject().position() - gameObject().position();
    ball.AddForce(away * static_cast<float>(strikeForce), engine::ForceMode::Impulse);
    ball.AddForce(kLift, engine::ForceMode::Impulse);
}

}  // namespace cricket
