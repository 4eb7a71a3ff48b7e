#pragma once

#include <optional>

#include "common/vector2.h"

// The flight of the player's arrows as the bot reckons it: a throw under gravity, stepped by the
// physics at a fixed period, so the arrow drops a little more than the smooth arc says.
namespace archer::bot {

using common::Vector2;

// An arrow, from its middle to its tip.
inline constexpr float kArrowHalfLength = 0.75f;

inline float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

struct Flight {
    float gravity = 9.81f;  // the arrow's downward pull, units per second squared
    float step = 0.02f;     // the physics step period, seconds
};

// The launch velocity of `speed` that carries an arrow from `from` through `to` on the lower of
// the two arcs, or nothing when `to` is out of reach at that speed.
std::optional<Vector2> LaunchVelocity(const Flight& flight, Vector2 from, Vector2 to, float speed);

// The height of an arrow launched from `from` at `velocity` as it passes the horizontal position
// `x`; nothing when it never gets there.
std::optional<float> HeightAt(const Flight& flight, Vector2 from, Vector2 velocity, float x);

}  // namespace archer::bot
