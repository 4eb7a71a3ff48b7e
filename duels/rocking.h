#pragma once

namespace duels {

// The rocking that both duels' fighters share: a torque whose sign turns at two tilt limits.

// A z angle in [0, 360) as a tilt: below 200 it stays, from 200 on it counts as 360 less, so the
// tilt lies in [-160, 200).
float FoldedTilt(float zDegrees);

// The sign of the rocking torque after a tilt: -1 above maxInc, +1 below minInc (the second test
// wins when both hold), else unchanged.
int NextMoveDirection(float tilt, float minInc, float maxInc, int moveDirection);

}  // namespace duels
