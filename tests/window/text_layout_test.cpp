/*
 * Tests the steps that turn a string into placed glyphs: decoding UTF-8, measuring and breaking
 * lines, cutting a text entry to its tail, and building the quads of an aligned block. The layout
 * tests share one font atlas, loaded once, and take their widths from MeasureLine instead of fixed
 * numbers, so they hold for whatever metrics the fonts have.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/window/pack_fonts.h"
#include "engine/window/text_layout.h"

namespace win = engine::window;

namespace {

TEST(NextCodepoint, DecodesUtf8AndReadsBrokenSequencesAsAQuestionMark) {
    const struct {
        std::string text;
        std::vector<char32_t> codepoints;
    } cases[] = {
        {"Ab 7", {U'A', U'b', U' ', U'7'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, U't', 0xE9}},  // "été"
        {"\xE2\x82\xAC", {0x20AC}},                 // the euro sign
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\x80x", {U'?', U'x'}},  // a continuation byte out of place
        {"\xC3x", {U'?', U'x'}},  // a lead byte without its continuation
        {"\xE2\x82", {U'?'}},     // cut short at the end
    };
    for (const auto& c : cases) {
        std::vector<char32_t> decoded;
        // The loop has no step of its own: NextCodepoint moves i past what it read and must
        // advance on broken input too, or this would never end. After a lead byte with no
        // continuation it moves one byte, so the x that follows is still decoded; the sequence cut
        // short at the end gives a single question mark for both its bytes.
        for (std::size_t i = 0; i < c.text.size();) decoded.push_back(win::NextCodepoint(c.text, i));
        EXPECT_EQ(decoded, c.codepoints) << c.text;
    }
}

class TextLayout : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the fonts are loaded a single time for all
    // of them.
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(win::LoadPackFonts(atlas_, error)) << error;
    }

    // Turns the byte ranges from BreakLines, whose end is exclusive, into strings. The ranges stay
    // in lines_, where a test can read the widths as well.
    std::vector<std::string> Lines(const std::string& text, float maxWidth) {
        win::BreakLines(atlas_, win::FontStyle::Regular, text, maxWidth, lines_);
        std::vector<std::string> out;
        for (const win::TextLine& line : lines_)
            out.push_back(text.substr(line.begin, line.end - line.begin));
        return out;
    }

    static win::FontAtlas atlas_;
    std::vector<win::TextLine> lines_;
};

win::FontAtlas TextLayout::atlas_;

TEST_F(TextLayout, BreaksAtLineBreaksAndWrapsAtSpacesToFitTheWidth) {
    // The wider of the two expected lines; with 5% to spare either one fits, but a further word
    // does not.
    const float pair = std::max(win::MeasureLine(atlas_, win::FontStyle::Regular, "Are you"),
                                win::MeasureLine(atlas_, win::FontStyle::Regular, "sure you"));
    // A maximum width of 0 means no wrapping, so only line breaks in the text split it.
    EXPECT_EQ(Lines("Are you sure you want to exit?", 0.0f),
              std::vector<std::string>{"Are you sure you want to exit?"});
    EXPECT_EQ(Lines("Are you\nsure?", 0.0f), (std::vector<std::string>{"Are you", "sure?"}));
    EXPECT_EQ(Lines("Are you sure you", pair * 1.05f), (std::vector<std::string>{"Are you", "sure you"}));
    EXPECT_EQ(Lines("Unbreakable", 0.5f), std::vector<std::string>{"Unbreakable"}) << "a long word overflows";
    // Empty text still gives one line, which is empty, not an empty list.
    EXPECT_EQ(Lines("", 1.0f), std::vector<std::string>{""});
}

TEST_F(TextLayout, LinesKnowTheirWidthWithoutTheSpaceTheyBrokeAt) {
    // Called for what it leaves in lines_; the returned strings are not needed.
    Lines("Are you sure", win::MeasureLine(atlas_, win::FontStyle::Regular, "Are you") * 1.1f);
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_FLOAT_EQ(lines_[0].width, win::MeasureLine(atlas_, win::FontStyle::Regular, "Are you"));
    EXPECT_FLOAT_EQ(lines_[1].width, win::MeasureLine(atlas_, win::FontStyle::Regular, "sure"));
}

TEST_F(TextLayout, ATextEntryShowsTheEndOfWhatWasTyped) {
    // Room for four digits and 1% more, too little for a fifth.
    const float room = win::MeasureLine(atlas_, win::FontStyle::Regular, "5678") * 1.01f;
    EXPECT_EQ(win::TailThatFits(atlas_, win::FontStyle::Regular, "12345678", room), "5678");
    EXPECT_EQ(win::TailThatFits(atlas_, win::FontStyle::Regular, "78", room), "78");
    // Each of these characters takes two bytes; with no room the result must be empty, not a stray
    // half of one.
    EXPECT_EQ(win::TailThatFits(atlas_, win::FontStyle::Regular, "\xC3\xA9\xC3\xA9\xC3\xA9", 0.0f), "");
}

TEST_F(TextLayout, KerningPullsPairsTogether) {
    const float apart = win::MeasureLine(atlas_, win::FontStyle::Regular, "A") +
                        win::MeasureLine(atlas_, win::FontStyle::Regular, "V");
    EXPECT_LT(win::MeasureLine(atlas_, win::FontStyle::Regular, "AV"), apart);
}

// The extent of the glyph quads of a text block.
struct Extent {
    // Starts inside out, so the first vertex replaces all four values.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

Extent ExtentOf(const win::ShapeBatch& batch) {
    Extent e;
    for (const win::ShapeVertex& v : batch.vertices()) {
        e.left = std::min(e.left, v.position[0]);
        e.right = std::max(e.right, v.position[0]);
        e.bottom = std::min(e.bottom, v.position[1]);
        e.top = std::max(e.top, v.position[1]);
    }
    return e;
}

TEST_F(TextLayout, BlocksAreAlignedAcrossAndCentredUpAndDownInTheirBox) {
    const struct {
        win::TextAlignment align;
        // The box starts at x = 100 and is 300 wider than the text, so the text moves right by 0,
        // 150 or 300: to 100, 250 or 400.
        float expectedLeft;  // where the ink starts, roughly
    } cases[] = {{win::TextAlignment::Left, 100.0f},
                 {win::TextAlignment::Center, 250.0f},
                 {win::TextAlignment::Right, 400.0f}};
    // MeasureLine gives widths for a font size of 1, hence the factor of 50, the block's size.
    const float width = win::MeasureLine(atlas_, win::FontStyle::Bold, "HHHH") * 50.0f;
    for (const auto& c : cases) {
        win::ShapeBatch batch;
        win::TextBlock block;
        block.text = "HHHH";
        block.style = win::FontStyle::Bold;
        block.size = 50.0f;
        block.align = c.align;
        block.corner = {100.0f, 200.0f, 0.0f};
        block.width = 300.0f + width;
        // From y = 200 the box reaches up to 300, which puts its middle at 250.
        block.height = 100.0f;
        win::AddText(batch, atlas_, block, lines_);
        // Four letters, each a quad of two triangles with six vertices.
        ASSERT_EQ(batch.vertices().size(), 4u * 6u);
        const Extent e = ExtentOf(batch);
        // The tolerances leave room for the difference between a glyph's quad and the advance
        // width that MeasureLine adds up.
        EXPECT_NEAR(e.left, c.expectedLeft, 8.0f);
        EXPECT_NEAR(e.right - e.left, width, 12.0f);
        // An H stands on the baseline and reaches the cap height: its middle is a little above the
        // box's middle, since the line's descent lies below it.
        EXPECT_NEAR((e.top + e.bottom) * 0.5f, 250.0f, 10.0f);
    }
}

}  // namespace
