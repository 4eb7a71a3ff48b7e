/*
 * Plays through the same Jump, RotateArm and Shoot calls that a person's input reaches, and idles
 * when two people play.
 */
#include "duels/gangster/gangster_ai.h"

#include "duels/gangster/g_manager.h"
#include "duels/gangster/g_player.h"
#include "duels/gangster/gun.h"
#include "engine/core/time.h"

namespace duels::gangster {

void GangsterAI::OnFrame() {
    if (!manager->gameStarted || !player->HeldByComputer()) return;
    if (player->grounded) player->Jump();
    player->RotateArm();
    // The qualified call is needed because the field time hides the inherited time().
    time += engine::Component::time().deltaTime;
    if (time > fireRate) {
        gun->Shoot();
        time = 0.0f;
    }
}

}  // namespace duels::gangster
