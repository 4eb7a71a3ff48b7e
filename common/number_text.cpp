/*
 * Formats numbers into stack buffers and returns them as strings. Non-finite floats become words
 * before any digits are written, and ToFixed passes them to ToText so that both spell them alike.
 */
#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "common/float_chars.h"

namespace common {

std::string ToText(int value) { return std::to_string(value); }

std::string ToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Plain digits as far as a float's whole part goes; the exponent form only beyond.
    const bool plain = std::abs(value) < 1e15f;
    const auto result = plain ? ToFixedChars(buffer, buffer + sizeof buffer, value)
                              : ToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ToFixed(float value, int decimals) {
    if (!std::isfinite(value)) return ToText(value);
    const double scale = std::pow(10.0, decimals);
    // Rounding here settles halves before printf sees them: 2.5 with 0 decimals becomes 3, where
    // printf working from 2.5 would round to the even 2.
    double rounded = std::round(static_cast<double>(value) * scale) / scale;
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    return buffer;
}

}  // namespace common
