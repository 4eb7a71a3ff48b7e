#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace cricket {

// What the bat, the pitch, the boundary and the wicket share when a ball enters their trigger.

inline constexpr std::string_view kBallTag = "ball";
inline constexpr float kHitEffectSeconds = 2.0f;
inline constexpr float kBallLifeAfterContactSeconds = 4.0f;

bool IsBall(const engine::Collider3D& other);
// Clones the effect at the ball's place and turn; the clone goes 2 seconds later.
void ShowHitEffect(engine::Scene& scene, const engine::Ref<engine::GameObject>& effect,
                   const engine::GameObject& ball);
// A rising text in the display's first style, at the ball.
void ShowTextAt(const engine::Scene& scene, const engine::GameObject& ball, std::string_view text);
void DestroyBallLater(engine::Scene& scene, engine::GameObject& ball);

}  // namespace cricket
