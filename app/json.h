#pragma once

#include <string>
#include <string_view>

namespace app {

// Pieces of JSON text for the runner's trace.
std::string JsonString(std::string_view text);
std::string JsonNumber(double value);
bool IsUtf8(std::string_view text);

}  // namespace app
