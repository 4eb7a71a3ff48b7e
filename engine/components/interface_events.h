#pragma once

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine {

class Button;
class InputField;

// Operates buttons and input fields with the primary pointer: a press on a button, then its
// release on the same button, clicks it. Keys typed while an input field is focused edit it. A
// press on a button that keeps the pointer is taken from the game until its release.
class InterfaceEvents : public InterfaceHandler {
public:
    void Handle(Scene& scene, Input& input) override;

private:
    Button* TopButtonAt(Scene& scene, Vector2 point) const;
    InputField* FieldAt(Scene& scene, Vector2 point) const;
    static void Type(InputField& field, const Input& input);

    Ref<Button> pressed_;
    Ref<InputField> focused_;
};

}  // namespace engine
