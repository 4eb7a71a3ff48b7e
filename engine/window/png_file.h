#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::window {

// Writes 8-bit RGB pixels, top row first, as a PNG file. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace engine::window
