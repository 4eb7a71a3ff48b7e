#include "duels/gangster/gun.h"

#include "duels/gangster/g_manager.h"
#include "duels/gangster/g_player.h"
#include "duels/seat.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"

namespace duels::gangster {

// The pointer does not fire: it jumps and swings the arm. With two players, each has a fire key
// and a Fire control.
void Gun::OnFrame() {
    if (!manager->gameStarted || player->HeldByComputer()) return;
    const bool fired = manager->twoPlayers
                           ? SeatFired(input(), SeatOf(player->playerIndex), player->fireButton.Get())
                           : input().ButtonWentDown("Jump");
    if (fired) Shoot();
}

// Not normalised: a longer arm fires faster.
void Gun::Shoot() {
    engine::Vector3 firing = hand->position() - arm->position();
    firing.z = 0.0f;
    Bullet& bullet = *projectiles[shootCount];
    bullet.gameObject().SetPosition(bulletInitialPosition->position());
    bullet.direction = firing;
    bullet.speed = shootForce;
    shootCount = (shootCount + 1) % projectiles.size();
    shootSound->Play();
}

}  // namespace duels::gangster
