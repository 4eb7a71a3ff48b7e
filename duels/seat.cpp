/*
 * Turns one frame's keys, touches and pointer into a yes or no for one of two players. Each query
 * tries the seat's key first; pressing and holding then look at the fingers, and at the pointer
 * only when there are no touches, while firing looks only at fingers on the seat's control.
 * Nothing is kept between calls.
 */
#include "duels/seat.h"

#include "engine/core/game_object.h"

namespace duels {

namespace {

// The middle line belongs to the right half: on a screen 1920 wide, x = 959 is left and x = 960 is
// right.
bool InHalf(const engine::Input& input, const Seat& seat, engine::Vector2 at) {
    const bool left = at.x < static_cast<float>(input.ScreenWidth()) / 2.0f;
    return left == seat.leftHalf;
}

// A null or hidden control covers nothing, so a finger there counts for the half.
bool OnControl(const engine::Widget* control, engine::Vector2 at) {
    return control && control->gameObject().ActiveInHierarchy() && control->Rect().Contains(at);
}

// Whether a finger of the seat's half, off its control, is down in the given way.
template <class Phase>
bool AnyTouch(const engine::Input& input, const Seat& seat, const engine::Widget* control, Phase phase) {
    for (const engine::Touch& touch : input.Touches()) {
        if (phase(touch.phase) && InHalf(input, seat, touch.position) && !OnControl(control, touch.position))
            return true;
    }
    return false;
}

}  // namespace

const Seat& SeatOf(int playerIndex) { return playerIndex == 2 ? kSeat2 : kSeat1; }

bool SeatPressed(const engine::Input& input, const Seat& seat, const engine::Widget* control) {
    if (input.KeyWentDown(seat.jump)) return true;
    if (!input.Touches().empty())
        return AnyTouch(input, seat, control,
                        [](engine::TouchPhase p) { return p == engine::TouchPhase::Began; });
    return input.PointerWentDown() && InHalf(input, seat, input.PointerPosition());
}

bool SeatHeld(const engine::Input& input, const Seat& seat, const engine::Widget* control) {
    if (input.KeyHeld(seat.jump)) return true;
    // Every phase but Ended counts, so a finger landing this frame satisfies SeatPressed as well.
    if (!input.Touches().empty())
        return AnyTouch(input, seat, control,
                        [](engine::TouchPhase p) { return p != engine::TouchPhase::Ended; });
    return input.PointerHeld() && InHalf(input, seat, input.PointerPosition());
}

bool SeatFired(const engine::Input& input, const Seat& seat, const engine::Widget* control) {
    if (input.KeyWentDown(seat.fire)) return true;
    if (!control || !control->gameObject().ActiveInHierarchy()) return false;
    for (const engine::Touch& touch : input.Touches()) {
        // No test of the half is needed, since the control's rectangle decides whose touch it is.
        if (touch.phase == engine::TouchPhase::Began && control->Rect().Contains(touch.position)) return true;
    }
    return false;
}

}  // namespace duels
