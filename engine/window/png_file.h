#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::window {

// Writes 8-bit RGB pixels, top row first, as a PNG file. A file is written whole or not at all:
// beside its place first, then renamed into it (a device or pipe at the path is written to
// directly). Returns what went wrong, empty on success.
std::string WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace engine::window
