/*
 * Writes strings and numbers as JSON text and checks UTF-8. IsUtf8 and JsonString both walk the
 * text with Utf8SequenceAt, whose result is the step to the next character, or 0 for a malformed
 * one.
 */
#include "app/json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/number_text.h"

namespace app {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none (a
// stray or missing continuation byte, an overlong form, a surrogate, a code point past U+10FFFF).
std::size_t Utf8SequenceAt(std::string_view text) {
    // `text` must not be empty, as its first byte is read at once; both callers stop at the end.
    // The cast matters where char is signed: bytes from 0x80 up would compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // These limits narrow the second byte only. For ED A0 80, a surrogate, `highest` is 0x9F, so
    // the second byte 0xA0 is refused.
    unsigned lowest = 0;
    unsigned highest = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lowest = 0xA0;
        if (lead == 0xED) highest = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lowest = 0x90;
        if (lead == 0xF4) highest = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below: a sequence cut off by the end of the text is malformed,
    // and its missing bytes may not be read.
    if (text.size() < length) return 0;
    const unsigned second = byte(1);
    if (second < std::max(lowest, 0x80u) || second > highest) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceAt(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Always valid UTF-8: bytes that are not (a prefs key may hold any) become U+FFFD.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceAt(text.substr(i));
        if (length == 0) {
            out += "\\ufffd";
            // Only one byte is skipped, so reading resumes at the very next one: E2 82 41 gives
            // two U+FFFD and then "A".
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        const char c = text[i++];
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string JsonNumber(double value) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value)) return "null";
    return common::ToText(static_cast<float>(value));
}

}  // namespace app
