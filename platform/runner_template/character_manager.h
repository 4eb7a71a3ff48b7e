#pragma once

#include <vector>

#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace platform::runner_template {

// The characters the player may run as, and the one chosen. On the start screen the chosen one
// stands at the start, turning, with its name shown; the choice is remembered between runs.
class CharacterManager : public engine::Component {
public:
    static constexpr const char* kChoiceKey = "RunnerCharacter";

    std::vector<engine::Ref<engine::GameObject>> characters;  // each with a mesh filter and renderer
    int currentCharacter = 0;
    engine::Ref<engine::Text> nameText;  // the chosen character's name
    float previewTurnSpeed = 90.0f;      // degrees per second

    void OnStart() override;
    void OnFrame() override;

    // The start screen's arrows.
    void NextCharacter();
    void PreviousCharacter();
    // Puts the preview away when the run starts.
    void HidePreview();

    engine::GameObject& CurrentCharacter() const { return *characters[currentCharacter]; }

private:
    void Choose(int index);
    void ShowPreview();

    bool previewing_ = false;
};

}  // namespace platform::runner_template
