#include "duels/gangster/bullet.h"

#include "engine/core/game_object.h"

namespace duels::gangster {

// Per step, not scaled by the step period.
void Bullet::OnStep() { gameObject().Translate(direction * speed); }

}  // namespace duels::gangster
