#pragma once

#include <algorithm>
#include <cmath>

namespace common {

inline constexpr float kDegreesPerRadian = 57.29578f;
inline constexpr float kRadiansPerDegree = 0.017453292f;

inline float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Rounds to the nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline float RoundHalfEven(float value) { return std::nearbyint(value); }

}  // namespace common
