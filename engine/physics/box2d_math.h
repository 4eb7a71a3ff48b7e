#pragma once

// Conversions between the engine's types and Box2D's; for the physics layer's own sources.

#include <box2d/box2d.h>

#include "common/vector2.h"

namespace engine {

inline b2Vec2 ToB2(common::Vector2 v) { return {v.x, v.y}; }
inline common::Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace engine
