/*
 * Bakes a regular and a bold font into one texture of signed distance fields, with the measures
 * needed to lay text out. Load runs BakeFace for each font, which collects glyph bitmaps, and Pack
 * then places them all and fills in their texture coordinates. Serialize and Deserialize carry the
 * finished atlas as bytes, so that it can be restored without the fonts. The look-ups at the end
 * work the same on a baked and a restored atlas, and use '?' for characters it lacks.
 */
#include "engine/window/font_atlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine::window {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kGap = 1;  // texels between glyphs, so that smoothing never reads a neighbour
constexpr unsigned char kOnEdge = 128;

// Symbols beyond Latin-1 that game texts like to show.
constexpr char32_t kExtraSymbols[] = {0x2013, 0x2022, 0x2026, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605,
                                      0x2606, 0x2665, 0x2713, 0x2714, 0x2717, 0x20AC};

// Sorted, because IndexOf searches the list by halving. The positions in it also index a face's
// glyphs and visible flags.
std::vector<char32_t> BakedCodepoints() {
    std::vector<char32_t> codepoints;
    for (char32_t c = 32; c <= 126; ++c) codepoints.push_back(c);
    for (char32_t c = 160; c <= 255; ++c) codepoints.push_back(c);
    codepoints.insert(codepoints.end(), std::begin(kExtraSymbols), std::end(kExtraSymbols));
    std::sort(codepoints.begin(), codepoints.end());
    return codepoints;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

}  // namespace

// One glyph's distance field on its way from BakeFace to Pack. The face and glyph index lead Pack
// back to the entry whose texture coordinates it must set.
struct FontAtlas::Bitmap {
    Face* face = nullptr;
    std::size_t glyph = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    std::vector<std::uint8_t> texels;
};

// Both fonts must load: if either fails, the two faces are emptied and the error names the file.
bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath, std::string& error) {
    std::vector<Bitmap> bitmaps;
    if (!BakeFace(regularPath, faces_[0], bitmaps, error) || !BakeFace(boldPath, faces_[1], bitmaps, error)) {
        faces_ = {};
        return false;
    }
    Pack(bitmaps);
    return true;
}

bool FontAtlas::BakeFace(const std::string& path, Face& face, std::vector<Bitmap>& bitmaps,
                         std::string& error) {
    std::vector<unsigned char> file;
    stbtt_fontinfo font;
    if (!ReadFile(path, file) ||
        !stbtt_InitFont(&font, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        error = "cannot read the font " + path;
        return false;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, static_cast<float>(kEmPixels));
    // Turns font units into fractions of an em, so that the measures do not depend on the baking
    // size: in a font of 1000 units per em, an advance of 500 becomes 0.5.
    const float toEm = scale / static_cast<float>(kEmPixels);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    face.ascent = static_cast<float>(ascent) * toEm;
    face.descent = static_cast<float>(descent) * toEm;
    // The descent is normally negative, below the baseline, so subtracting it adds to the height.
    face.lineHeight = static_cast<float>(ascent - descent + lineGap) * toEm;

    face.codepoints = BakedCodepoints();
    face.glyphs.assign(face.codepoints.size(), GlyphInfo{});
    face.visible.assign(face.codepoints.size(), false);
    for (std::size_t i = 0; i < face.codepoints.size(); ++i) {
        const int codepoint = static_cast<int>(face.codepoints[i]);
        const int glyphIndex = stbtt_FindGlyphIndex(&font, codepoint);
        // Glyph index 0 is the font's 'missing' glyph. Skipping it leaves the entry without an
        // advance, and Find and Advance read a zero advance as missing.
        if (glyphIndex == 0 && codepoint != ' ') continue;  // the font lacks it: '?' stands in
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&font, glyphIndex, &advance, &bearing);
        GlyphInfo& glyph = face.glyphs[i];
        glyph.advance = static_cast<float>(advance) * toEm;
        int w = 0;
        int h = 0;
        int xoff = 0;
        int yoff = 0;
        // A texel is 128 on the outline and changes by 128 / kSpreadPixels per pixel of distance,
        // so it falls to 0 at kSpreadPixels outside.
        unsigned char* sdf = stbtt_GetGlyphSDF(&font, scale, glyphIndex, kSpreadPixels, kOnEdge,
                                               128.0f / kSpreadPixels, &w, &h, &xoff, &yoff);
        // A glyph without an outline, such as the space, has no field. It keeps its advance but
        // stays invisible.
        if (!sdf) continue;
        glyph.left = static_cast<float>(xoff) / kEmPixels;
        // stb measures downwards from the baseline, so yoff + h is the lower edge, and the sign is
        // turned to measure upwards. With yoff -30 and h 40 the edge lies 10 pixels below the
        // baseline, giving -10 / kEmPixels.
        glyph.bottom = -static_cast<float>(yoff + h) / kEmPixels;
        glyph.width = static_cast<float>(w) / kEmPixels;
        glyph.height = static_cast<float>(h) / kEmPixels;
        face.visible[i] = true;
        // The texels are copied, since stb's buffer is freed next; the two zeros are the place
        // that Pack will choose.
        bitmaps.push_back({&face, i, w, h, 0, 0, std::vector<std::uint8_t>(sdf, sdf + w * h)});
        stbtt_FreeSDF(sdf, nullptr);
    }

    face.kerning.assign(kKerned * kKerned, 0.0f);
    for (std::size_t a = 0; a < kKerned; ++a) {
        for (std::size_t b = 0; b < kKerned; ++b) {
            const int kern = stbtt_GetCodepointKernAdvance(&font, static_cast<int>(kFirstAscii + a),
                                                           static_cast<int>(kFirstAscii + b));
            // The row is the left character and the column the right one; Kerning reads the table
            // in the same order.
            face.kerning[a * kKerned + b] = static_cast<float>(kern) * toEm;
        }
    }
    return true;
}

// Shelf packing, tallest glyphs first; the atlas is as high as the shelves need.
void FontAtlas::Pack(std::vector<Bitmap>& bitmaps) {
    // Sorts pointers, so the bitmaps and their texels stay where they are.
    std::vector<Bitmap*> order;
    for (Bitmap& bitmap : bitmaps) order.push_back(&bitmap);
    std::stable_sort(order.begin(), order.end(),
                     [](const Bitmap* a, const Bitmap* b) { return a->height > b->height; });
    int x = kGap;
    int y = kGap;
    int shelf = 0;
    for (Bitmap* bitmap : order) {
        // Starts a new shelf when the glyph and its gap do not fit: at x 1000, a width of 30 needs
        // 1031 of 1024 texels. The new shelf begins below the tallest glyph of the last one.
        if (x + bitmap->width + kGap > kAtlasWidth) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        bitmap->x = x;
        bitmap->y = y;
        x += bitmap->width + kGap;
        shelf = std::max(shelf, bitmap->height);
    }
    width_ = kAtlasWidth;
    height_ = 64;
    while (height_ < y + shelf + kGap) height_ *= 2;
    // Zero is the value far outside an outline, so the gaps and unused space read as empty.
    pixels_.assign(static_cast<std::size_t>(width_ * height_), 0);

    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    for (const Bitmap& bitmap : bitmaps) {
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(bitmap.texels.begin() + row * bitmap.width, bitmap.width,
                        pixels_.begin() + (bitmap.y + row) * width_ + bitmap.x);
        }
        // Atlas rows run top-down: a glyph's top is its first row.
        GlyphInfo& glyph = bitmap.face->glyphs[bitmap.glyph];
        // The minimum is the glyph's bottom-left corner, so its y is the larger one: a glyph 40
        // high at row 100 of 512 runs from 140 / 512 at its bottom to 100 / 512 at its top.
        glyph.atlasMin = {static_cast<float>(bitmap.x) / w, static_cast<float>(bitmap.y + bitmap.height) / h};
        glyph.atlasMax = {static_cast<float>(bitmap.x + bitmap.width) / w, static_cast<float>(bitmap.y) / h};
    }
}

namespace {

constexpr std::uint32_t kSerialMagic = 0x41544C31;  // "ATL1"

// Appends the raw memory of each value, so the byte order and the layout of GlyphInfo are part of
// the format.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    template <class T>
    void Put(const T& value) {
        const std::size_t at = out_.size();
        out_.resize(at + sizeof(T));
        std::memcpy(out_.data() + at, &value, sizeof(T));
    }
    template <class T>
    void PutAll(const std::vector<T>& values) {
        // The count goes first, as 32 bits: three floats take 4 + 12 bytes.
        Put(static_cast<std::uint32_t>(values.size()));
        for (const T& value : values) Put(value);
    }

private:
    std::vector<std::uint8_t>& out_;
};

// Reads back what Writer wrote. A Get that finds too few bytes left fails without moving on or
// touching the value.
class Reader {
public:
    Reader(const std::uint8_t* bytes, std::size_t size) : at_(bytes), end_(bytes + size) {}
    template <class T>
    bool Get(T& value) {
        if (static_cast<std::size_t>(end_ - at_) < sizeof(T)) return false;
        std::memcpy(&value, at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    template <class T>
    bool GetAll(std::vector<T>& values, std::size_t most) {
        std::uint32_t count = 0;
        // The count is checked before the resize, so damaged data cannot ask for a huge
        // allocation.
        if (!Get(count) || count > most) return false;
        values.resize(count);
        for (T& value : values) {
            if (!Get(value)) return false;
        }
        return true;
    }
    bool AtEnd() const { return at_ == end_; }

private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

constexpr std::size_t kMostGlyphs = 4096;
constexpr std::size_t kMostTexels = 4096 * 4096;

}  // namespace

std::vector<std::uint8_t> FontAtlas::Serialize() const {
    std::vector<std::uint8_t> bytes;
    Writer out(bytes);
    out.Put(kSerialMagic);
    out.Put(width_);
    out.Put(height_);
    for (const Face& f : faces_) {
        out.Put(f.ascent);
        out.Put(f.descent);
        out.Put(f.lineHeight);
        out.PutAll(f.codepoints);
        out.PutAll(f.glyphs);
        // The flags are widened to bytes, because a vector of bool has no elements that can be
        // copied by address.
        std::vector<std::uint8_t> visible(f.visible.begin(), f.visible.end());
        out.PutAll(visible);
        out.PutAll(f.kerning);
    }
    out.PutAll(pixels_);
    return bytes;
}

// Reads the fields in exactly the order Serialize writes them; a change to one needs the same
// change in the other. After the first failure, ok stays false and the remaining reads are
// skipped.
bool FontAtlas::Deserialize(const std::uint8_t* bytes, std::size_t size) {
    Reader in(bytes, size);
    std::uint32_t magic = 0;
    bool ok = in.Get(magic) && magic == kSerialMagic && in.Get(width_) && in.Get(height_);
    for (Face& f : faces_) {
        std::vector<std::uint8_t> visible;
        ok = ok && in.Get(f.ascent) && in.Get(f.descent) && in.Get(f.lineHeight) &&
             in.GetAll(f.codepoints, kMostGlyphs) && in.GetAll(f.glyphs, kMostGlyphs) &&
             in.GetAll(visible, kMostGlyphs) && in.GetAll(f.kerning, kKerned * kKerned) &&
             f.glyphs.size() == f.codepoints.size() && visible.size() == f.codepoints.size();
        f.visible.assign(visible.begin(), visible.end());
    }
    // Bytes left over are refused too. The signs are tested before the sizes are multiplied as
    // unsigned numbers.
    ok = ok && in.GetAll(pixels_, kMostTexels) && in.AtEnd() && width_ > 0 && height_ > 0 &&
         pixels_.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // The reads above wrote straight into the members, so a failure must clear the half-filled
    // atlas.
    if (!ok) {
        faces_ = {};
        pixels_.clear();
        width_ = height_ = 0;
    }
    return ok;
}

int FontAtlas::IndexOf(const Face& face, char32_t codepoint) const {
    const auto found = std::lower_bound(face.codepoints.begin(), face.codepoints.end(), codepoint);
    if (found == face.codepoints.end() || *found != codepoint) return -1;
    return static_cast<int>(found - face.codepoints.begin());
}

// Returns null when there is nothing to draw, as for a space; the caller still needs Advance to
// move on. The pointer leads into the face's own table, so loading the atlas again invalidates it.
const GlyphInfo* FontAtlas::Find(FontStyle style, char32_t codepoint) const {
    const Face& f = face(style);
    int index = IndexOf(f, codepoint);
    // A space is exempt, so that one without an advance is not drawn as '?'.
    if (index < 0 || (f.glyphs[static_cast<std::size_t>(index)].advance == 0.0f && codepoint != ' ')) {
        index = IndexOf(f, U'?');
    }
    if (index < 0 || !f.visible[static_cast<std::size_t>(index)]) return nullptr;
    return &f.glyphs[static_cast<std::size_t>(index)];
}

float FontAtlas::Advance(FontStyle style, char32_t codepoint) const {
    const Face& f = face(style);
    int index = IndexOf(f, codepoint);
    // Falls back as Find does, so that the width matches the '?' that is drawn.
    if (index < 0 || f.glyphs[static_cast<std::size_t>(index)].advance == 0.0f) index = IndexOf(f, U'?');
    return index < 0 ? 0.0f : f.glyphs[static_cast<std::size_t>(index)].advance;
}

float FontAtlas::Kerning(FontStyle style, char32_t left, char32_t right) const {
    const Face& f = face(style);
    // Both characters must reach the table's start before the subtraction; those beyond its end
    // are caught below. Pairs outside the table get no kerning.
    if (f.kerning.empty() || left < kFirstAscii || right < kFirstAscii) return 0.0f;
    const std::size_t a = left - kFirstAscii;
    const std::size_t b = right - kFirstAscii;
    return a < kKerned && b < kKerned ? f.kerning[a * kKerned + b] : 0.0f;
}

}  // namespace engine::window
