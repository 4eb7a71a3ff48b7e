#pragma once

#include <string_view>
#include <vector>

#include "engine/window/font_atlas.h"
#include "engine/window/shape_batch.h"

namespace engine::window {

enum class TextAlignment { Left, Center, Right };

// A text to lay out in a box of a plane: `corner` is the box's bottom-left corner, `right` and `up`
// unit vectors along its sides, sizes in the plane's units. Lines are centred vertically in the
// box and broken at spaces to fit its width when `wrap` is set.
struct TextBlock {
    std::string_view text;
    FontStyle style = FontStyle::Regular;
    float size = 16.0f;  // em size, in the plane's units
    Color color = Color::White();
    float bias = 0.0f;  // above 0 thickens the glyphs
    TextAlignment align = TextAlignment::Center;
    Vector3 corner;
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    float width = 0.0f;
    float height = 0.0f;
    bool wrap = true;
};

// A line of a laid-out text: bytes [begin, end) and its width in em units.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
};

// Decodes the UTF-8 code point at `index` and moves past it; a broken sequence reads as '?'.
char32_t NextCodepoint(std::string_view text, std::size_t& index);

// Breaks a text into lines at its line breaks and, when maxWidth (em units) is above 0, at the
// spaces that keep each line within it. `lines` is reused.
void BreakLines(const FontAtlas& atlas, FontStyle style, std::string_view text, float maxWidth,
                std::vector<TextLine>& lines);

// The width of a one-line text, in em units.
float MeasureLine(const FontAtlas& atlas, FontStyle style, std::string_view text);

// The end of a one-line text that fits in maxWidth (em units), as a text entry shows it when
// typing has run past its right edge.
std::string_view TailThatFits(const FontAtlas& atlas, FontStyle style, std::string_view text, float maxWidth);

// Adds the glyphs of a text block; `lines` is scratch room, reused between calls.
void AddText(ShapeBatch& batch, const FontAtlas& atlas, const TextBlock& block, std::vector<TextLine>& lines);

}  // namespace engine::window
