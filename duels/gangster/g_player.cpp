#include "duels/gangster/g_player.h"

#include "duels/gangster/g_manager.h"
#include "duels/rocking.h"
#include "duels/seat.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"

namespace duels::gangster {

void GPlayer::OnFrame() {
    Move();
    if (HeldByComputer()) return;
    if (JumpAsked() && grounded && manager->gameStarted) Jump();
    if (SwingAsked() && manager->gameStarted) RotateArm();
}

bool GPlayer::HeldByComputer() const { return isAI && !manager->twoPlayers; }

// Two players share the device: each has keys, a half of the screen and a Fire control in it.
bool GPlayer::JumpAsked() const {
    const engine::Input& in = input();
    if (manager->twoPlayers) return SeatPressed(in, SeatOf(playerIndex), fireButton.Get());
    // The press that the pad's right trigger gives in play only swings the arm.
    return in.ButtonWentDown("Jump") ||
           (in.PointerWentDown() && !in.PadHeld(engine::PadButton::RightTrigger));
}

bool GPlayer::SwingAsked() const {
    const engine::Input& in = input();
    if (manager->twoPlayers) return SeatHeld(in, SeatOf(playerIndex), fireButton.Get());
    return in.ButtonHeld("Jump") || in.PointerHeld() || in.PadHeld(engine::PadButton::RightTrigger);
}

// Every frame, not scaled by the frame time.
void GPlayer::Move() {
    const float tilt = FoldedTilt(gameObject().eulerAngles().z);
    moveDirection = NextMoveDirection(tilt, minInc, maxInc, moveDirection);
    rg2d->AddTorque(moveForce * static_cast<float>(moveDirection));
}

// Not normalised: the farther the head from the shoe, the stronger the jump.
void GPlayer::Jump() {
    const engine::Vector3 along = head->position() - shoe->position();
    rg2d->AddForce(along.XY() * jumpForce);
    grounded = false;
}

// Always in the sense of armForce: the arm swings round one way.
void GPlayer::RotateArm() { armRg->AddTorque(armForce * time().deltaTime); }

// Bullets and the death area may be sensors or solid; either way a contact begins.
void GPlayer::OnCollisionBegin2D(const engine::Collision2D& collision) { Touched(*collision.collider); }

void GPlayer::OnTriggerEnter2D(const engine::Collider2D& other) { Touched(other); }

void GPlayer::Touched(const engine::Collider2D& other) {
    if (other.tag() == "Bullet") {
        rg2d->AddForce({bulletImpact, 0.0f});
        BloodEffect(other.gameObject().position());
    }
    if (other.tag() == "DeathArea" && !isDead) {
        isDead = true;
        manager->MarkPoint(gameObject().position().XY());
        manager->PlayerScores(playerIndex);
    }
    if (other.tag() == "Ground") grounded = true;
}

void GPlayer::BloodEffect(engine::Vector3 pos) {
    blood->gameObject().SetPosition(pos);
    blood->Play();
}

}  // namespace duels::gangster
