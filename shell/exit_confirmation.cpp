/*
 * Copies the dialog's texts into its labels and hides it at the start, then lets Escape or the
 * pad's B switch it: a closed dialog opens, an open one is answered with No.
 */
#include "shell/exit_confirmation.h"

#include "engine/core/engine.h"
#include "engine/core/input.h"

namespace shell {

// `texts` and `dialog` must be set before this runs; the four labels may be left empty.
void ExitConfirmation::OnStart() {
    if (titleText) titleText->text = texts->title;
    if (messageText) messageText->text = texts->message;
    if (yesText) yesText->text = texts->yesButton;
    if (noText) noText->text = texts->noButton;
    dialog->SetActive(false);
}

void ExitConfirmation::OnFrame() {
    if (!input().KeyWentDown(engine::Key::Escape) && !input().PadWentDown(engine::PadButton::B)) return;
    if (dialog->ActiveSelf()) {
        No();
    } else {
        Open();
    }
}

void ExitConfirmation::Open() { dialog->SetActive(true); }

void ExitConfirmation::Yes() { engine().Quit(); }

void ExitConfirmation::No() { dialog->SetActive(false); }

}  // namespace shell
