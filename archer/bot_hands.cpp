#include "archer/bot_hands.h"

#include "engine/components/ui.h"
#include "engine/play/bot.h"

namespace archer::bot {

namespace {

Vector2 Centre(const engine::Widget& widget) {
    const engine::ScreenRect rect = widget.Rect();
    return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

}  // namespace

void Hands::Give(const engine::Scene& scene, engine::Input& input) {
    if (!letGo_) LetGo(input);
    if (input.MobilePlatform()) {
        GiveButtons(scene, input);
    } else {
        GiveKeys(input);
    }
    GivePointer(input);
}

const char* Hands::ButtonPath(Held button) {
    switch (button) {
        case Held::Left:
            return "inGameCanvas_Mobile/leftButton";
        case Held::Right:
            return "inGameCanvas_Mobile/rightButton";
        default:
            return "inGameCanvas_Mobile/jumpButton";
    }
}

// A level loaded while a key or the pointer was held keeps it held.
void Hands::LetGo(engine::Input& input) {
    input.QueueKey(engine::Key::W, false);
    input.QueuePointerUp(input.PointerPosition());
    letGo_ = true;
}

void Hands::GiveKeys(engine::Input& input) {
    if (direction_ != keysDirection_) {
        input.QueueKey(engine::Key::D, direction_ > 0.0f);
        input.QueueKey(engine::Key::A, direction_ < 0.0f);
        keysDirection_ = direction_;
    }
    // A jump is a key-down: the key goes up again the next frame.
    if (jumpKeyDown_) {
        input.QueueKey(engine::Key::W, false);
        jumpKeyDown_ = false;
    } else if (jump_) {
        input.QueueKey(engine::Key::W, true);
        jumpKeyDown_ = true;
        jump_ = false;
    }
}

Hands::Held Hands::WantedButton() const {
    if (jump_) return Held::Jump;
    if (direction_ > 0.0f) return Held::Right;
    if (direction_ < 0.0f) return Held::Left;
    return Held::None;
}

// One finger: a button pressed this frame is let go of no sooner than the next; the jump button is
// let go of the frame after its press, since the press is what jumps.
void Hands::GiveButtons(const engine::Scene& scene, engine::Input& input) {
    if (held_ == Held::Bow) return;
    const Held wanted = WantedButton();
    if (held_ != Held::None && (held_ != wanted || held_ == Held::Jump)) {
        input.QueuePointerUp(heldAt_);
        held_ = Held::None;
        return;
    }
    if (held_ != Held::None || wanted == Held::None) return;
    const engine::Widget* button = engine::ShownWidget(scene, ButtonPath(wanted));
    if (!button) return;
    heldAt_ = Centre(*button);
    input.QueuePointerDown(heldAt_);
    held_ = wanted;
    if (wanted == Held::Jump) jump_ = false;
}

void Hands::GivePointer(engine::Input& input) {
    if (!pointer_) return;
    const bool mobile = input.MobilePlatform();
    switch (pointer_->kind) {
        case Pointer::Kind::Down:
            if (mobile && held_ != Held::None) break;
            input.QueuePointerDown(pointer_->at);
            held_ = Held::Bow;
            break;
        case Pointer::Kind::Move:
            input.QueuePointerMove(pointer_->at);
            break;
        case Pointer::Kind::Up:
            input.QueuePointerUp(pointer_->at);
            if (held_ == Held::Bow) held_ = Held::None;
            break;
    }
    pointer_.reset();
}

}  // namespace archer::bot
