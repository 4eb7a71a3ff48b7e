/*
 * A press sets the strike flag and closes canStrike; the routine it starts clears the flag and
 * reopens canStrike half a second later.
 */
#include "cricket/player_script.h"

#include "engine/core/input.h"

namespace cricket {

namespace {
constexpr float kSwingSeconds = 0.5f;
}

void playerScript::OnFrame() {
    if (!isGameStarted || !input().PointerWentDown() || !canStrike) return;
    anim->SetBool("strike", true);
    canStrike = false;
    StartRoutine(WaitStrike());
}

engine::Routine playerScript::WaitStrike() {
    co_await engine::WaitSeconds(kSwingSeconds);
    anim->SetBool("strike", false);
    canStrike = true;
}

}  // namespace cricket
