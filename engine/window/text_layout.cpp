/*
 * Breaks text into lines and turns its characters into glyph quads. AddText has BreakLines split
 * the block into byte ranges with widths, then walks each range with a pen and adds a quad per
 * glyph to the batch. Measuring and drawing both step with NextCodepoint and add the same kerning
 * and advances, which keeps the computed widths true to what is drawn. Widths stay in em units
 * until AddText multiplies them by the block's size.
 */
#include "engine/window/text_layout.h"

namespace engine::window {

// `index` must be below the text's size. It moves on by at least one byte, so loops over a text
// end even on broken input. The bytes C3 A9 give 3 from the lead, then (3 << 6) | 0x29 = 0xE9.
char32_t NextCodepoint(std::string_view text, std::size_t& index) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(index);
    int length = 1;
    char32_t codepoint = lead;
    if (lead >= 0xF0) {
        length = 4;
        codepoint = lead & 0x07u;
    } else if (lead >= 0xE0) {
        length = 3;
        codepoint = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        length = 2;
        codepoint = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        // A continuation byte with no lead before it is skipped alone.
        index += 1;
        return U'?';
    }
    // A sequence cut off by the end of the text uses up the rest and yields a single '?'.
    if (index + static_cast<std::size_t>(length) > text.size()) {
        index = text.size();
        return U'?';
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(index + static_cast<std::size_t>(i));
        if ((next & 0xC0u) != 0x80u) {
            // Stops at the byte that broke the sequence, so it is read again as a new character:
            // C3 41 gives '?' and then 'A'.
            index += static_cast<std::size_t>(i);
            return U'?';
        }
        codepoint = (codepoint << 6) | (next & 0x3Fu);
    }
    index += static_cast<std::size_t>(length);
    return codepoint;
}

float MeasureLine(const FontAtlas& atlas, FontStyle style, std::string_view text) {
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = NextCodepoint(text, i);
        width += atlas.Kerning(style, previous, c) + atlas.Advance(style, c);
        previous = c;
    }
    return width;
}

std::string_view TailThatFits(const FontAtlas& atlas, FontStyle style, std::string_view text,
                              float maxWidth) {
    // Drops whole code points from the front and measures again, since kerning depends on what is
    // left. The result may be empty.
    while (!text.empty() && MeasureLine(atlas, style, text) > maxWidth) {
        std::size_t next = 0;
        NextCodepoint(text, next);
        text.remove_prefix(next);
    }
    return text;
}

// Produces at least one line, even for an empty text, and a trailing line break adds an empty last
// line. AddText counts on this when it subtracts one from the number of lines.
void BreakLines(const FontAtlas& atlas, FontStyle style, std::string_view text, float maxWidth,
                std::vector<TextLine>& lines) {
    lines.clear();
    TextLine line;
    std::size_t lastSpace = std::string_view::npos;  // the last space of the line so far
    float widthAtSpace = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t c = NextCodepoint(text, i);
        if (c == U'\n') {
            line.end = at;
            lines.push_back(line);
            line = {i, i, 0.0f};
            lastSpace = std::string_view::npos;
            previous = 0;
            continue;
        }
        const float advance = atlas.Kerning(style, previous, c) + atlas.Advance(style, c);
        // A space never starts a new line itself, and a word with no space before it on its line
        // runs past maxWidth unbroken.
        if (c == U' ') {
            lastSpace = at;
            widthAtSpace = line.width;
        } else if (maxWidth > 0.0f && line.width + advance > maxWidth &&
                   lastSpace != std::string_view::npos) {
            // Move the word begun after the last space onto a new line.
            lines.push_back({line.begin, lastSpace, widthAtSpace});
            line.begin = lastSpace + 1;
            // Measured afresh, because the first letter is no longer kerned against the space.
            // With advances of 1 and a limit of 4, the last letter of "aa bb" closes "aa" at width
            // 2 and leaves "b" at 1, to which its own advance is added.
            line.width = MeasureLine(atlas, style, text.substr(line.begin, at - line.begin));
            lastSpace = std::string_view::npos;
        }
        line.width += advance;
        previous = c;
    }
    line.end = text.size();
    lines.push_back(line);
}

void AddText(ShapeBatch& batch, const FontAtlas& atlas, const TextBlock& block,
             std::vector<TextLine>& lines) {
    if (atlas.empty() || block.text.empty() || block.size <= 0.0f) return;
    // A box 320 wide at size 16 gives 20 em; 0 turns wrapping off.
    const float maxWidth = block.wrap && block.width > 0.0f ? block.width / block.size : 0.0f;
    BreakLines(atlas, block.style, block.text, maxWidth, lines);

    const float lineHeight = atlas.LineHeight(block.style) * block.size;
    const float ascent = atlas.Ascent(block.style) * block.size;
    const float descent = atlas.Descent(block.style) * block.size;
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + ascent - descent;
    // Centres the span from the first line's ascent to the last line's descent, taken as negative.
    // With line height 20, ascent 15, descent -4 and two lines, the span is 39; in a box 100 high
    // the baseline is 54.5, leaving 30.5 above and below.
    float baseline = (block.height + blockHeight) * 0.5f - ascent;
    for (const TextLine& line : lines) {
        const float width = line.width * block.size;
        float pen = 0.0f;
        if (block.align == TextAlignment::Center) pen = (block.width - width) * 0.5f;
        if (block.align == TextAlignment::Right) pen = block.width - width;
        char32_t previous = 0;
        const std::string_view text = block.text.substr(line.begin, line.end - line.begin);
        for (std::size_t i = 0; i < text.size();) {
            const char32_t c = NextCodepoint(text, i);
            pen += atlas.Kerning(block.style, previous, c) * block.size;
            previous = c;
            // A character without a glyph draws nothing but still advances the pen below.
            if (const GlyphInfo* glyph = atlas.Find(block.style, c)) {
                const float x = pen + glyph->left * block.size;
                const float y = baseline + glyph->bottom * block.size;
                batch.AddGlyph({block.corner + block.right * x + block.up * y,
                                block.right * (glyph->width * block.size),
                                block.up * (glyph->height * block.size), glyph->atlasMin, glyph->atlasMax,
                                block.color, block.bias});
            }
            pen += atlas.Advance(block.style, c) * block.size;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine::window
