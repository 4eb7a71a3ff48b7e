#include "swordarena/player.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"

namespace swordarena {

// The axes' smoothed values: the character eases into its walk and out of it.
void Player::OnFrame() {
    m_moveDir = {input().Axis("Horizontal"), 0.0f, input().Axis("Vertical")};
    gameObject().Translate(m_moveDir * (Speed * time().deltaTime));
}

}  // namespace swordarena
