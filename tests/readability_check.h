#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"

// Checks that a player can read a scene's interface at the screen size the engine's input has:
// every text and control stands out from what is drawn behind it, and the top-left corner is left
// to the pack's own buttons.
//
//   EXPECT_THAT(readability::ContrastFaults(scene, {camera.backgroundColor}), testing::IsEmpty());
//   EXPECT_THAT(readability::CornerFaults(scene), testing::IsEmpty());
namespace readability {

inline constexpr float kLeastContrast = 4.5f;
// The corner kept for the back and pause buttons, in reference pixels of a 1920x1080 canvas.
inline constexpr float kCornerWidth = 240.0f;
inline constexpr float kCornerHeight = 140.0f;

// The contrast of two colours as a screen shows them, from 1 (the same) to 21 (black and white),
// by their relative luminance; the alpha is ignored.
float ContrastRatio(engine::Color a, engine::Color b);

// The shown texts, buttons and fields of the scene's canvases (the back button's own canvas aside)
// that stand less than 4.5:1 against what is drawn behind them, one message each. Behind a widget
// lie the images, buttons and fields drawn before it that reach into it, over whichever of `world`
// (the colours the world may show there) is beneath them; a text is weighed by its lines, a
// button or field by its box.
std::vector<std::string> ContrastFaults(const engine::Scene& scene, const std::vector<engine::Color>& world);

// The shown texts, buttons and fields of the scene's canvases (the back button's own canvas aside)
// that reach into the top-left corner of the screen, one message each.
std::vector<std::string> CornerFaults(const engine::Scene& scene);

}  // namespace readability
