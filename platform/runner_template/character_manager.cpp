/*
 * Shows one character at a time, turns it while the preview is on, and remembers the choice in the
 * prefs. Each choice goes through Choose, which wraps the index and then switches the preview on
 * with that character.
 */
#include "platform/runner_template/character_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"

namespace platform::runner_template {

void CharacterManager::OnStart() { Choose(prefs().GetInt(kChoiceKey, currentCharacter)); }

void CharacterManager::OnFrame() {
    if (!previewing_) return;
    CurrentCharacter().Rotate({0.0f, previewTurnSpeed * time().deltaTime, 0.0f});
}

void CharacterManager::NextCharacter() {
    if (!previewing_) return;
    Choose(currentCharacter + 1);
    // Saved after Choose, so the stored index is the wrapped one.
    prefs().SetInt(kChoiceKey, currentCharacter);
}

void CharacterManager::PreviousCharacter() {
    if (!previewing_) return;
    Choose(currentCharacter - 1);
    prefs().SetInt(kChoiceKey, currentCharacter);
}

void CharacterManager::HidePreview() {
    previewing_ = false;
    for (const auto& character : characters) character->SetActive(false);
}

// Any index wraps round the list, so a remembered choice the list no longer has is harmless.
void CharacterManager::Choose(int index) {
    const int count = static_cast<int>(characters.size());
    // The remainder of a negative index is negative or zero in C++, hence the added count: with 3
    // characters, -1 becomes -1 + 3 = 2, and 3 becomes 0.
    currentCharacter = ((index % count) + count) % count;
    ShowPreview();
}

void CharacterManager::ShowPreview() {
    previewing_ = true;
    for (int i = 0; i < static_cast<int>(characters.size()); ++i)
        characters[i]->SetActive(i == currentCharacter);
    if (nameText) nameText->text = CurrentCharacter().name();
}

}  // namespace platform::runner_template
