/*
 * A repeating tick drives the match. A tick that finds play on and no delivery under way launches
 * a copy of the ball and starts a one-second wait, whose end either allows the next delivery or
 * ends the match. After the sixth ball canThrow stays false and the count stays at six, so
 * PlayGame alone could not start another match on this same component.
 */
#include "cricket/bowlerscript.h"

#include "cricket/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody3d.h"

namespace cricket {

namespace {
constexpr float kFirstTickSeconds = 2.0f;
constexpr float kTickPeriodSeconds = 3.0f;
constexpr float kDeliverySeconds = 1.0f;
constexpr engine::Vector3 kAboveReleasePoint{0.0f, 1.0f, 0.0f};
}  // namespace

void bowlerscript::OnStart() {
    const engine::Ref<bowlerscript> self(*this);
    InvokeRepeating(
        "throwBall",
        [self] {
            if (self) self->throwBall();
        },
        kFirstTickSeconds, kTickPeriodSeconds);
}

// A tick during a delivery is skipped, not queued.
void bowlerscript::throwBall() {
    if (!isGameStarted || !canThrow) return;
    canThrow = false;
    anim->SetBool("throw", true);
    BallThrowCount += 1;
    TM->DoSlowmotion();
    Release();
    StartRoutine(WaitThrow());
}

// Not normalised: the farther the batsman, the faster the ball.
void bowlerscript::Release() {
    engine::GameObject& delivered =
        scene().Instantiate(*ball, ballPos->position() + kAboveReleasePoint, ballPos->rotation());
    // Measured between the two figures rather than from the release point, so with both standing
    // at ground height the push is level: (0, 0, -18) times 2.
    const engine::Vector3 towardsBatsman = Player->position() - gameObject().position();
    delivered.GetComponent<engine::Rigidbody3D>()->AddForce(towardsBatsman * ThrowForce,
                                                            engine::ForceMode::Impulse);
}

engine::Routine bowlerscript::WaitThrow() {
    co_await engine::WaitSeconds(kDeliverySeconds);
    anim->SetBool("throw", false);
    if (BallThrowCount < kBallsPerMatch) {
        canThrow = true;
    } else {
        isGameStarted = false;
        GM->GameOver();
    }
}

}  // namespace cricket
