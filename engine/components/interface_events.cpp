/*
 * Turns the primary pointer, typed keys and the pad into button presses, clicks and text edits, in
 * one pass per Handle call. A hit test picks the single widget under the pointer; pressed_ keeps
 * the button from its press to its release, and focused_ keeps the field that typed keys go to. A
 * press is handled before a release, so that both may arrive in the same call. The focus runs
 * after the pointer, and only when it shows no controls may the pad queue taps for the game.
 */
#include "engine/components/interface_events.h"

#include "engine/components/ui.h"

namespace engine {

namespace {

int SortingOrderOf(const Widget& widget) {
    const Canvas* canvas = widget.OwningCanvas();
    return canvas ? canvas->sortingOrder : 0;
}

// The widget that the pointer meets first: of the widgets that block the pointer, the one drawn on
// top (the highest canvas order; on the same order, the later object).
Widget* TopWidgetAt(Scene& scene, Vector2 point) {
    Widget* top = nullptr;
    int topOrder = 0;
    for (Widget* widget : scene.Enabled<Widget>()) {
        if (!widget->blocksPointer || !widget->Rect().Contains(point)) continue;
        const int order = SortingOrderOf(*widget);
        // The null test comes first, so that the first hit is taken even on a canvas of negative
        // order, and top is not read before it is set.
        const bool above =
            !top || order > topOrder ||
            (order == topOrder && !Scene::CreatedBefore(widget->gameObject(), top->gameObject()));
        if (above) {
            top = widget;
            topOrder = order;
        }
    }
    return top;
}

}  // namespace

Button* InterfaceEvents::TopButtonAt(Scene& scene, Vector2 point) const {
    // The cast follows the hit test, so a blocking image that lies over a button gives null here:
    // the press does not fall through to the button below.
    auto* button = dynamic_cast<Button*>(TopWidgetAt(scene, point));
    return button && button->interactable ? button : nullptr;
}

InputField* InterfaceEvents::FieldAt(Scene& scene, Vector2 point) const {
    return dynamic_cast<InputField*>(TopWidgetAt(scene, point));
}

void InterfaceEvents::Handle(Scene& scene, Input& input) {
    const Input::PointerState pointer = input.RawPointer();
    const Vector2 point = pointer.position;
    if (pointer.wentDown) {
        // Two presses may come without a release between them; the earlier button would then stay
        // marked as pressed.
        if (Button* previous = pressed_.Get()) previous->pressed = false;
        pressed_ = TopButtonAt(scene, point);
        if (Button* button = pressed_.Get()) {
            button->pressed = true;
            if (button->focusable) focus_.Focus(button);
            if (button->keepsPointer) input.TakePointer();
            if (button->onPointerDown) button->onPointerDown();
        }
        // Each press chooses the field anew, so a press anywhere else ends the typing.
        if (InputField* previousField = focused_.Get()) previousField->focused = false;
        focused_ = FieldAt(scene, point);
        if (InputField* field = focused_.Get()) field->focused = true;
    }
    if (pointer.wentUp) {
        if (Button* button = pressed_.Get()) {
            button->pressed = false;
            if (button->onPointerUp) button->onPointerUp();
            // Only the button's own rectangle counts at the release, not what is on top: a widget
            // that has come to cover the button since the press does not stop the click.
            const bool stillOver = button->IsActiveAndEnabled() && button->Rect().Contains(point);
            if (stillOver && button->interactable) {
                button->clickCount += 1;
                if (button->onClick) button->onClick();
            }
        }
        pressed_ = nullptr;
    }
    if (InputField* field = focused_.Get(); field && field->IsActiveAndEnabled() && !field->readOnly)
        Type(*field, input);
    focus_.Handle(scene, input);
    if (!focus_.ControlsShown()) PadAsTap(input);
}

// In play, the pad's A (or its right trigger, for the games played by holding) is the press that a
// tap gives, in the middle of the screen; it reaches the game in the next frame.
void InterfaceEvents::PadAsTap(Input& input) {
    const Vector2 middle{static_cast<float>(input.ScreenWidth()) / 2,
                         static_cast<float>(input.ScreenHeight()) / 2};
    for (const PadButton button : {PadButton::A, PadButton::RightTrigger}) {
        if (input.RawPadWentDown(button) && !padTapHeld_) {
            input.QueuePointerDown(middle);
            padTapHeld_ = true;
        }
        // Both buttons share one tap, which ends when neither is held. With A down, then the
        // trigger down, then A up, nothing is queued until the trigger is up too.
        if (input.PadWentUp(button) && padTapHeld_ && !input.PadHeld(PadButton::A) &&
            !input.PadHeld(PadButton::RightTrigger)) {
            input.QueuePointerUp(middle);
            padTapHeld_ = false;
        }
    }
}

void InterfaceEvents::Type(InputField& field, const Input& input) {
    for (int digit = 0; digit <= 9; ++digit) {
        // Needs the ten digit keys to be consecutive in Key, in rising order.
        const Key key = static_cast<Key>(static_cast<int>(Key::Digit0) + digit);
        // Worked out again for each digit, as an earlier one may have filled the field in this
        // same call: with a limit of 4 and 3 characters present, 1 and 2 going down together add
        // only the 1.
        const bool roomLeft =
            field.characterLimit <= 0 || static_cast<int>(field.text.size()) < field.characterLimit;
        if (input.KeyWentDown(key) && roomLeft) field.text += static_cast<char>('0' + digit);
    }
    // pop_back on an empty string is undefined, hence the test.
    if (input.KeyWentDown(Key::Backspace) && !field.text.empty()) field.text.pop_back();
}

}  // namespace engine
