#include "sniper/scrolling_offset.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "sniper/bullet_control.h"

namespace sniper {

void scrollingOffset::OnCreate() { bullet = scene().FindObjectOfType<BulletControl>(); }

// A press seen in a physics step starts the layer in that step.
void scrollingOffset::OnStep() {
    if (!started) {
        if (!input().PointerWentDown()) return;
        started = true;
    }
    if (!bullet->isGameOver) gameObject().Translate(gameObject().right() * velocity);
}

// A frame runs no physics step when it is shorter than what is left of the step period; a press in
// such a frame fires the bullet all the same, so the layer starts with the next step.
void scrollingOffset::OnFrame() {
    if (input().PointerWentDown()) started = true;
}

}  // namespace sniper
