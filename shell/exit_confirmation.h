#pragma once

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "shell/shell.h"

namespace shell {

// Shows the exit confirmation when the back button (Escape on a desktop) is pressed: "Yes" quits,
// "No" closes it.
class ExitConfirmation : public engine::Component {
public:
    engine::Ref<AndroidBackButtonHandler> texts;
    engine::Ref<engine::GameObject> dialog;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> yesText;
    engine::Ref<engine::Text> noText;

    void OnStart() override;
    void OnFrame() override;

    void Open();
    void Yes();
    void No();
};

}  // namespace shell
