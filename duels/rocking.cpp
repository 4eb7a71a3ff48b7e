/*
 * Keeps no state: one function turns a wrapped angle into a signed tilt, so 350 becomes -10; the
 * other picks a direction from a tilt.
 */
#include "duels/rocking.h"

namespace duels {

namespace {
constexpr float kFoldFrom = 200.0f;
constexpr float kFullTurn = 360.0f;
}  // namespace

float FoldedTilt(float zDegrees) { return zDegrees < kFoldFrom ? zDegrees : zDegrees - kFullTurn; }

int NextMoveDirection(float tilt, float minInc, float maxInc, int moveDirection) {
    if (tilt > maxInc) moveDirection = -1;
    if (tilt < minInc) moveDirection = 1;
    return moveDirection;
}

}  // namespace duels
