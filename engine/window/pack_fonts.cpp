/*
 * Fills the given atlas from font bytes linked into the program; if they cannot be deserialized,
 * sets the error and returns false.
 */
#include "engine/window/pack_fonts.h"

#include <cstddef>
#include <cstdint>

namespace engine::window {

extern const std::uint8_t kBakedFontAtlas[];
extern const std::size_t kBakedFontAtlasSize;

bool LoadPackFonts(FontAtlas& atlas, std::string& error) {
    if (atlas.Deserialize(kBakedFontAtlas, kBakedFontAtlasSize)) return true;
    error = "the font atlas baked with the pack is damaged";
    return false;
}

}  // namespace engine::window
