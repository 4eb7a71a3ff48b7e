#pragma once

#include "engine/components/ui.h"
#include "engine/core/input.h"

namespace duels {

// Where one of two players sits at a shared device: their keys and their half of the screen.
// Player 1 has the left half, player 2 the right.
struct Seat {
    engine::Key jump;  // pressed: a jump; held: the gunman's arm swings
    engine::Key fire;  // the gunman's gun
    bool leftHalf;
};

inline constexpr Seat kSeat1{engine::Key::A, engine::Key::S, true};
inline constexpr Seat kSeat2{engine::Key::L, engine::Key::K, false};

// Player 2's seat for index 2, player 1's for any other.
const Seat& SeatOf(int playerIndex);

// This frame's input from a seat. On a touch screen each finger counts for the half it is in,
// so that two players can press at once; without touches, the pointer does (a click). A finger
// on the seat's own control (`control`, when given) counts for that control only.
bool SeatPressed(const engine::Input& input, const Seat& seat, const engine::Widget* control = nullptr);
bool SeatHeld(const engine::Input& input, const Seat& seat, const engine::Widget* control = nullptr);
// The fire key, or a finger coming down on the control; a press of the control by the pointer is
// the control's own to answer.
bool SeatFired(const engine::Input& input, const Seat& seat, const engine::Widget* control);

}  // namespace duels
