/*
 * Checks reading a float from text and writing it as shortest or fixed text, using tables of
 * cases. The functions return an error code and a pointer to where they stopped, and the tests
 * check the pointer because callers rely on it to continue or to measure the text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/float_chars.h"

namespace {

// `used` is 0 for text that is no number but the full length for one out of range: "1e40" is
// consumed whole, though no float can hold it. `value` is ignored when an error is expected.
struct Read {
    std::string_view text;
    std::errc error;
    std::size_t used;  // characters read
    float value;       // when read
};

TEST(FloatChars, ReadsFloatsAsTheStandardDoes) {
    const float infinity = std::numeric_limits<float>::infinity();
    // Reading stops at the longest valid number: "2e" gives 2 and leaves the "e", and "0x10" gives
    // 0 and leaves "x10". A leading plus or space is refused.
    const std::vector<Read> cases = {
        {"1.5", std::errc{}, 3, 1.5f},
        {"-0.25", std::errc{}, 5, -0.25f},
        {"5.", std::errc{}, 2, 5.0f},
        {".5", std::errc{}, 2, 0.5f},
        {"2e3", std::errc{}, 3, 2000.0f},
        {"2E-1", std::errc{}, 4, 0.2f},
        {"2e", std::errc{}, 1, 2.0f},
        {"2e+", std::errc{}, 1, 2.0f},
        {"1.5abc", std::errc{}, 3, 1.5f},
        {"0x10", std::errc{}, 1, 0.0f},
        {"007", std::errc{}, 3, 7.0f},
        {"inf", std::errc{}, 3, infinity},
        {"-Infinity", std::errc{}, 9, -infinity},
        {"infinit", std::errc{}, 3, infinity},
        {"", std::errc::invalid_argument, 0, 0.0f},
        {"-", std::errc::invalid_argument, 0, 0.0f},
        {".", std::errc::invalid_argument, 0, 0.0f},
        {"+1", std::errc::invalid_argument, 0, 0.0f},
        {" 1", std::errc::invalid_argument, 0, 0.0f},
        {"e5", std::errc::invalid_argument, 0, 0.0f},
        {"1e40", std::errc::result_out_of_range, 4, 0.0f},
        {"-1e40", std::errc::result_out_of_range, 5, 0.0f},
    };
    for (const Read& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        // A marker that no case expects as a result, so a write on failure would show.
        float value = 42.0f;
        const auto result = common::FromChars(c.text.data(), c.text.data() + c.text.size(), value);
        EXPECT_EQ(result.ec, c.error);
        EXPECT_EQ(static_cast<std::size_t>(result.ptr - c.text.data()), c.used);
        EXPECT_EQ(value, c.error == std::errc{} ? c.value : 42.0f) << "a failed read leaves the value";
    }
    // NaN never compares equal, even to itself, so it cannot go in the table. The 6 characters
    // read are "nan(1)", leaving the "x".
    float nan = 0.0f;
    const std::string_view text = "nan(1)x";
    const auto result = common::FromChars(text.data(), text.data() + text.size(), nan);
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_EQ(result.ptr, text.data() + 6);
}

struct Written {
    float value;
    std::string_view shortest;
    std::string_view fixed;
};

TEST(FloatChars, WritesTheShortestTextThatReadsBack) {
    // Fixed text spells out the float actually held: 1e15f is 999999986991104. 16777217 is 2^24 +
    // 1, which a float cannot hold, so both forms give 16777216.
    const std::vector<Written> cases = {
        {0.0f, "0", "0"},
        {-0.0f, "-0", "-0"},
        {1.0f, "1", "1"},
        {52.5f, "52.5", "52.5"},
        {0.1f, "0.1", "0.1"},
        {-3.75f, "-3.75", "-3.75"},
        {1e15f, "1e+15", "999999986991104"},
        {1e-5f, "1e-05", "0.00001"},
        {123456.79f, "123456.79", "123456.79"},
        {1.5e-7f, "1.5e-07", "0.00000015"},
        {3e38f, "3e+38", "300000000549775575777803994281145270272"},
        {16777217.0f, "16777216", "16777216"},
        {std::numeric_limits<float>::infinity(), "inf", "inf"},
    };
    for (const Written& c : cases) {
        SCOPED_TRACE(std::string(c.shortest));
        // Room for the longest case, 39 digits for 3e38f. The length comes from the returned
        // pointer, not from a terminator.
        char buffer[64];
        const auto shortest = common::ToChars(buffer, buffer + sizeof buffer, c.value);
        EXPECT_EQ(std::string_view(buffer, static_cast<std::size_t>(shortest.ptr - buffer)), c.shortest);
        const auto fixed = common::ToFixedChars(buffer, buffer + sizeof buffer, c.value);
        EXPECT_EQ(std::string_view(buffer, static_cast<std::size_t>(fixed.ptr - buffer)), c.fixed);
    }
    // "52.5" needs four characters, one more than fits.
    char small[3];
    EXPECT_EQ(common::ToChars(small, small + sizeof small, 52.5f).ec, std::errc::value_too_large);
}

}  // namespace
