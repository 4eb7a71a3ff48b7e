#include "common/float_chars.h"

#if defined(__cpp_lib_to_chars)

namespace common {

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

std::to_chars_result ToFixedChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::fixed);
}

}  // namespace common

#else

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace common {

namespace {

constexpr int kMostFloatDigits = 9;  // always enough to read a float back

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

// The length of the longest start of `text` that from_chars reads as a float, 0 for none.
std::size_t NumberLength(std::string_view text) {
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::string_view rest = text.substr(at);
    if (StartsWithNoCase(rest, "infinity")) return at + 8;
    if (StartsWithNoCase(rest, "inf")) return at + 3;
    if (StartsWithNoCase(rest, "nan")) {
        at += 3;
        // nan(letters, digits and underscores)
        const std::size_t close = text.find(')', at);
        if (at < text.size() && text[at] == '(' && close != std::string_view::npos &&
            std::all_of(text.begin() + at + 1, text.begin() + close,
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; })) {
            at = close + 1;
        }
        return at;
    }
    const auto digitsFrom = [&](std::size_t from) {
        while (from < text.size() && std::isdigit(static_cast<unsigned char>(text[from]))) ++from;
        return from;
    };
    const std::size_t whole = digitsFrom(at);
    std::size_t end = whole;
    if (end < text.size() && text[end] == '.') end = digitsFrom(end + 1);
    if (end - at == (end > whole ? 1u : 0u)) return 0;  // no digit at all
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        const std::size_t digits = digitsFrom(exponent);
        if (digits > exponent) end = digits;
    }
    return end;
}

// The shortest scientific form that reads back as `value` (a finite float), as printf writes it:
// "d.ddde+XX".
std::string ShortestScientific(float value) {
    char buffer[32];
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (digits == kMostFloatDigits || std::strtof(buffer, nullptr) == value) return buffer;
    }
}

// The shortest fixed form that reads back as `value` (a finite float); of the forms with as few
// decimals, printf's is the closest. Large floats are whole numbers and come out exactly.
std::string ShortestFixed(float value) {
    char buffer[64];
    for (int decimals = 0;; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) return buffer;
    }
}

std::string NonFinite(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}

std::to_chars_result Write(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    return {std::copy(text.begin(), text.end(), first), std::errc{}};
}

}  // namespace

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    const std::size_t length = NumberLength(std::string_view(first, static_cast<std::size_t>(last - first)));
    if (length == 0) return {first, std::errc::invalid_argument};
    const std::string text(first, length);
    errno = 0;
    const float parsed = std::strtof(text.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.0f))
        return {first + length, std::errc::result_out_of_range};
    value = parsed;
    return {first + length, std::errc{}};
}

// The shorter of the fixed and the scientific forms, the fixed one on a tie.
std::to_chars_result ToChars(char* first, char* last, float value) {
    if (!std::isfinite(value)) return Write(first, last, NonFinite(value));
    const std::string scientific = ShortestScientific(value);
    const std::string fixed = ShortestFixed(value);
    return Write(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

std::to_chars_result ToFixedChars(char* first, char* last, float value) {
    if (!std::isfinite(value)) return Write(first, last, NonFinite(value));
    return Write(first, last, ShortestFixed(value));
}

}  // namespace common

#endif
