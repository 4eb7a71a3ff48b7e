#pragma once

#include <charconv>
#include <system_error>
#include <type_traits>

namespace common {

// std::to_chars and std::from_chars for floats, with the standard's results, also where the
// standard library lacks them (the web build's): there they are made of the C library's strtof
// and printf, which serve the same "C" locale.
//
//   FromChars(first, last, value)   as std::from_chars(first, last, value): no leading spaces
//                                   or '+', "inf", "infinity" and "nan" in any case, no hex
//   ToChars(first, last, value)     as std::to_chars(first, last, value): the shortest text that
//                                   reads back as the same float
//   ToFixedChars(first, last, value) as std::to_chars(first, last, value, std::chars_format::fixed)
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToFixedChars(char* first, char* last, float value);

// Integers, which every standard library converts, for code that reads numbers of any kind.
template <class Integer>
requires std::is_integral_v<Integer> std::from_chars_result FromChars(const char* first, const char* last,
                                                                      Integer& value) {
    return std::from_chars(first, last, value);
}

}  // namespace common
