/*
 * Turns the thumb on a held pad into a heading that Player reads, and each frame places the knob
 * by the same heading and switches the stick and the hint to suit the platform.
 */
#include "swordarena/move_stick.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"

namespace swordarena {

std::optional<engine::Vector2> MoveStick::Heading() const {
    const engine::Button* held = pad.Get();
    if (!held || !held->pressed || !input().PointerHeld()) return std::nullopt;
    const engine::ScreenRect area = held->Rect();
    const engine::Vector2 middle{area.x + 0.5f * area.width, area.y + 0.5f * area.height};
    // The pad's drawn width over its reference width: 510 pixels for 340 gives 1.5, so a reach of
    // 150 is 225 pixels on the screen.
    const float pixelsPerReference = area.width / held->size.x;
    const engine::Vector2 offset = (input().PointerPosition() - middle) / (reach * pixelsPerReference);
    return offset.Magnitude() > 1.0f ? offset.Normalized() : offset;
}

// Shown right for the platform before the first frame, for whoever looks at the scene then.
void MoveStick::OnEnable() { ShowForPlatform(); }

void MoveStick::OnFrame() {
    ShowForPlatform();
    // Without a heading, the zero vector puts the knob back in the middle.
    if (knob) knob->position = Heading().value_or(engine::Vector2{}) * reach;
}

void MoveStick::ShowForPlatform() {
    const bool mobile = input().MobilePlatform();
    if (stickCanvas && stickCanvas->ActiveSelf() != mobile) stickCanvas->SetActive(mobile);
    if (keysHint && keysHint->ActiveSelf() == mobile) keysHint->SetActive(!mobile);
}

}  // namespace swordarena
