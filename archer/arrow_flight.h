#pragma once

#include <cmath>

#include "common/vector2.h"
#include "common/vector3.h"

// The flight rules that the player's and the enemy's bows share.
namespace archer {

inline constexpr float kDegreesPerRadian = 57.29578f;

// The z angle, in degrees, that turns an arrow's local -x axis (its tip) along its velocity.
inline float FlightAngle(common::Vector2 velocity) {
    return std::atan2(velocity.y, velocity.x) * kDegreesPerRadian - 180.0f;
}

// Whether two points are farther apart than `distance` in x and y (depth is ignored).
inline bool FartherThan(common::Vector3 a, common::Vector3 b, float distance) {
    return common::Vector2::Distance(a.XY(), b.XY()) > distance;
}

}  // namespace archer
