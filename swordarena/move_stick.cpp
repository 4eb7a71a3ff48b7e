#include "swordarena/move_stick.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"

namespace swordarena {

void MoveStick::OnFrame() {
    ShowForPlatform();
    if (pad && pad->pressed && input().PointerHeld()) {
        Steer();
    } else if (steering_) {
        LetGo();
    }
}

void MoveStick::ShowForPlatform() {
    const bool mobile = input().MobilePlatform();
    if (stickCanvas && stickCanvas->ActiveSelf() != mobile) stickCanvas->SetActive(mobile);
    if (keysHint && keysHint->ActiveSelf() == mobile) keysHint->SetActive(!mobile);
}

// The axes take the stick's values from the next frame on.
void MoveStick::Steer() {
    steering_ = true;
    const engine::ScreenRect area = pad->Rect();
    const engine::Vector2 middle{area.x + 0.5f * area.width, area.y + 0.5f * area.height};
    const float pixelsPerReference = area.width / pad->size.x;
    engine::Vector2 offset = (input().PointerPosition() - middle) / (reach * pixelsPerReference);
    if (offset.Magnitude() > 1.0f) offset = offset.Normalized();
    engine().input().QueueAxis("Horizontal", offset.x);
    engine().input().QueueAxis("Vertical", offset.y);
    if (knob) knob->position = offset * reach;
}

void MoveStick::LetGo() {
    steering_ = false;
    engine().input().QueueAxis("Horizontal", std::nullopt);
    engine().input().QueueAxis("Vertical", std::nullopt);
    if (knob) knob->position = {};
}

}  // namespace swordarena
