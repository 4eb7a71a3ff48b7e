/*
 * Polls the pointer in two stages: a press starts the clock and the enemies, then the first later
 * frame with the pointer up enables drawing and retires this component.
 */
#include "linedefence/start_screen.h"

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "linedefence/creator.h"
#include "linedefence/m_game_manager.h"
#include "linedefence/shared_values.h"
#include "linedefence/time_limited.h"

namespace linedefence {

namespace {

constexpr const char* kRulesWithMouse =
    "Draw lines with the mouse to stop the enemies. One that stands still pops: a point, more "
    "lines and more time. Six enemies at once, or no time or lines left, end the game.";
constexpr const char* kRulesWithFinger =
    "Draw lines with your finger to stop the enemies. One that stands still pops: a point, more "
    "lines and more time. Six enemies at once, or no time or lines left, end the game.";

}  // namespace

void StartScreen::OnStart() {
    const bool phone = input().MobilePlatform();
    howToPlay->text = phone ? kRulesWithFinger : kRulesWithMouse;
    startHint->text = phone ? "Tap to start" : "Click to start";
}

// Escape restarts in every state, as it does in play.
void StartScreen::OnFrame() {
    if (input().KeyWentDown(engine::Key::Escape)) {
        engine().LoadScene(kRestartSceneIndex);
        // Returning here keeps a press in the same frame from also starting the game that is being
        // replaced.
        return;
    }
    const engine::Input& pointer = input();
    if (!begun && pointer.PointerWentDown()) Begin();
    // Begin may have set begun just above, so the went-down test holds the hand-over back for that
    // frame even if the pointer is already up.
    if (begun && !pointer.PointerWentDown() && !pointer.PointerHeld()) HandOver();
}

void StartScreen::Begin() {
    begun = true;
    startCanvas->gameObject().SetActive(false);
    manager->SetEnabled(true);
    timer->SetEnabled(true);
}

void StartScreen::HandOver() {
    creator->SetEnabled(true);
    // begun stays true, so without this each frame with the pointer up would hand over again.
    SetEnabled(false);
}

}  // namespace linedefence
