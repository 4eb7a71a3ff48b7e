#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/vector2.h"

namespace engine::window {

using common::Vector2;

enum class FontStyle { Regular, Bold };

// A glyph's place in the atlas and its metrics in em units (the font size is 1), y up from the
// baseline.
struct GlyphInfo {
    Vector2 atlasMin;  // bottom-left corner, atlas coordinates 0..1
    Vector2 atlasMax;  // top-right corner
    float left = 0.0f;
    float bottom = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float advance = 0.0f;
};

// Signed-distance glyphs of a regular and a bold font, baked once into one single-channel texture
// that stays sharp at any size: a texel holds 0.5 on the outline, more inside, less outside.
class FontAtlas {
public:
    // The pack's fonts, from Debian's fonts-dejavu-core.
    static constexpr const char* kRegularFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    static constexpr int kEmPixels = 44;     // the size glyphs are baked at
    static constexpr int kSpreadPixels = 6;  // how far the distance field reaches outside a glyph
    // A change of one in a texel's value, in em units of distance.
    static constexpr float kEmPerUnit = 255.0f / (128.0f / kSpreadPixels) / kEmPixels;

    // Bakes Latin-1 and a few symbols of both fonts. On failure the atlas stays empty and texts
    // are left out.
    bool Load(const std::string& regularPath, const std::string& boldPath, std::string& error);
    bool BakePackFonts(std::string& error) { return Load(kRegularFontFile, kBoldFontFile, error); }

    // The atlas as bytes, and back: so that it is baked once, when the pack is built. Reading
    // fails (false, the atlas left empty) on bytes that are not such an atlas.
    std::vector<std::uint8_t> Serialize() const;
    bool Deserialize(const std::uint8_t* bytes, std::size_t size);

    bool empty() const { return pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // The glyph of a code point; '?' for one the atlas lacks, nullptr for whitespace.
    const GlyphInfo* Find(FontStyle style, char32_t codepoint) const;
    float Advance(FontStyle style, char32_t codepoint) const;
    float Kerning(FontStyle style, char32_t left, char32_t right) const;
    float Ascent(FontStyle style) const { return face(style).ascent; }
    float Descent(FontStyle style) const { return face(style).descent; }
    float LineHeight(FontStyle style) const { return face(style).lineHeight; }

private:
    static constexpr char32_t kFirstAscii = 32;
    static constexpr std::size_t kKerned = 95;  // printable ASCII, the pairs that get kerning

    struct Face {
        std::vector<char32_t> codepoints;  // sorted
        std::vector<GlyphInfo> glyphs;     // in the order of `codepoints`
        std::vector<bool> visible;
        std::vector<float> kerning;  // kKerned x kKerned, em units
        float ascent = 0.8f;
        float descent = -0.2f;
        float lineHeight = 1.2f;
    };
    struct Bitmap;

    const Face& face(FontStyle style) const { return faces_[style == FontStyle::Bold ? 1 : 0]; }
    int IndexOf(const Face& face, char32_t codepoint) const;
    bool BakeFace(const std::string& path, Face& face, std::vector<Bitmap>& bitmaps, std::string& error);
    void Pack(std::vector<Bitmap>& bitmaps);

    std::array<Face, 2> faces_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine::window
