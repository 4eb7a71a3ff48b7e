#pragma once

#include <string>

#include "engine/window/font_atlas.h"

namespace engine::window {

// The pack's fonts, as baked when the pack was built; false, with the reason, if that failed.
bool LoadPackFonts(FontAtlas& atlas, std::string& error);

}  // namespace engine::window
