#include "sniper/scrolling_offset.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "sniper/bullet_control.h"

namespace sniper {

void scrollingOffset::OnCreate() { bullet = scene().FindObjectOfType<BulletControl>(); }

// The layer starts on a press seen during a physics step, as the shot is.
void scrollingOffset::OnStep() {
    if (!started) {
        if (!input().PointerWentDown()) return;
        started = true;
    }
    if (!bullet->isGameOver) gameObject().Translate(gameObject().right() * velocity);
}

}  // namespace sniper
