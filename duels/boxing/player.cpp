#include "duels/boxing/player.h"

#include "duels/boxing/boxing_manager.h"
#include "duels/rocking.h"
#include "duels/seat.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"

namespace duels::boxing {

void Player::OnFrame() {
    Move();
    if (!HeldByComputer() && JumpAsked() && grounded && manager->gameStarted) Jump();
}

bool Player::HeldByComputer() const { return isAI && !manager->twoPlayers; }

// Two players share the device: each has a key and a half of the screen.
bool Player::JumpAsked() const {
    if (manager->twoPlayers) return SeatPressed(input(), SeatOf(playerIndex));
    return input().ButtonWentDown("Jump") || input().PointerWentDown();
}

// Every frame, not scaled by the frame time.
void Player::Move() {
    const float tilt = FoldedTilt(gameObject().eulerAngles().z);
    moveDirection = NextMoveDirection(tilt, minInc, maxInc, moveDirection);
    rg2d->AddTorque(moveForce * static_cast<float>(moveDirection));
}

// Not normalised: the farther the head from the shoe, the stronger the jump.
void Player::Jump() {
    const engine::Vector3 along = head->position() - shoe->position();
    rg2d->AddForce(along.XY() * jumpForce);
    grounded = false;
    jumpSound->Play();
}

// A boxer already hit in this point cannot score.
void Player::OnCollisionBegin2D(const engine::Collision2D& collision) {
    const engine::Collider2D& other = *collision.collider;
    const engine::Collider2D& own = *collision.otherCollider;
    if (other.tag() == "Ground") grounded = true;
    if (other.tag() == "Glove" && !isHitted && own.tag() == "Body") {
        isHitted = true;
        hitSound->Play();
        rg2d->AddForce({punchImpact, 0.0f});
    }
    if (own.tag() == "Glove" && !isHitted && other.tag() == "Body") {
        manager->MarkPoint(own.gameObject().position().XY());
        manager->PlayerScores(playerIndex);
    }
}

}  // namespace duels::boxing
