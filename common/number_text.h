#pragma once

#include <string>

namespace common {

// Numbers as the games show them in texts.

// An integer as plain digits: 15, -3.
std::string ToText(int value);
// A float in the shortest form that reads back as the same value: 15, 52.5, 0.1.
std::string ToText(float value);
// A float with a fixed number of decimals, rounded half away from zero: ToFixed(9.5f, 0) is "10".
// A value that rounds to zero shows no minus sign.
std::string ToFixed(float value, int decimals);

}  // namespace common
