#include "swordarena/player.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"

namespace swordarena {

// The axes' smoothed values: the character eases into its walk and out of it. The stick is a
// thumb's own pace, as it is.
void Player::OnFrame() {
    const std::optional<engine::Vector2> thumb = stick ? stick->Heading() : std::nullopt;
    m_moveDir = thumb ? engine::Vector3{thumb->x, 0.0f, thumb->y}
                      : engine::Vector3{input().Axis("Horizontal"), 0.0f, input().Axis("Vertical")};
    gameObject().Translate(m_moveDir * (Speed * time().deltaTime));
}

}  // namespace swordarena
