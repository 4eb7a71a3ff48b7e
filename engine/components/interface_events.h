#pragma once

#include "engine/components/focus_navigation.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine {

class Button;
class InputField;

// Operates buttons and input fields with the primary pointer: a press on a button, then its
// release on the same button, clicks it. Keys typed while an input field is focused edit it. A
// press on a button that keeps the pointer is taken from the game until its release. Keys and a
// pad operate the buttons too, through the focus (see FocusNavigation).
class InterfaceEvents : public InterfaceHandler {
public:
    void Handle(Scene& scene, Input& input) override;
    Button* FocusedButton() const { return focus_.Focused(); }

private:
    Button* TopButtonAt(Scene& scene, Vector2 point) const;
    InputField* FieldAt(Scene& scene, Vector2 point) const;
    static void Type(InputField& field, const Input& input);
    void PadAsTap(Input& input);

    Ref<Button> pressed_;
    Ref<InputField> focused_;
    FocusNavigation focus_;
    bool padTapHeld_ = false;
};

}  // namespace engine
