/*
 * Checks how floating texts rise, fade, stack, make way for one another and are reused. Tests ask
 * the display for texts, step the world in fixed frames and read back the text components found in
 * the scene. A text that has ended stays in the scene, hidden, until a later call takes it over,
 * so tests ask whether a text is showing and not whether it exists. Lifetimes and rise speeds come
 * from the two styles set up in the fixture, and the frame counts in the tests follow from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/camera.h"
#include "engine/components/renderers.h"
#include "platform/floating_text/floating_text_display.h"
#include "tests/engine_fixture.h"

namespace {

using platform::FloatingText;
using platform::FloatingTextDisplay;

// An eighth of a second is exact in binary, so eight frames make exactly 1 s and a lifetime ends
// on the expected frame.
constexpr float kFrame = 0.125f;
constexpr engine::Color kYellow{1, 1, 0, 1};

class FloatingTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        display = FloatingTextDisplay::Of(world.scene());
    }
    void Frames(int count) { world.Frames(count, kFrame); }
    std::vector<FloatingText*> Texts() { return world.scene().FindObjectsOfType<FloatingText>(); }
    // Leaves out the ended texts kept for reuse. The order is the one in which the scene returns
    // its components, so tests that don't care about it sort the result first.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (FloatingText* text : Texts()) {
            if (text->Showing()) shown.push_back(text->label->text);
        }
        return shown;
    }

    // Style 0 rises 2 units per second for 1 s; style 1 rises 1 unit per second for 2 s.
    TestWorld world{[](engine::Scene& scene) {
        auto& display = scene.CreateObject("FloatingTextDisplay").AddComponent<FloatingTextDisplay>();
        // Each style gives colour, height, rise speed, lifetime and boldness, in that order.
        display.styles = {{engine::Color::Red(), 0.5f, 2.0f, 1.0f, true}, {kYellow, 0.8f, 1.0f, 2.0f, false}};
    }};
    // Owned by the scene; the fixture keeps a plain pointer, set once the world has started.
    FloatingTextDisplay* display = nullptr;
};

}  // namespace

TEST_F(FloatingTextTest, IsTheScenesSharedDisplay) {
    ASSERT_NE(display, nullptr);
    TestWorld bare([](engine::Scene&) {});
    bare.Start();
    // A scene without a display gives null; the lookup does not make one.
    EXPECT_EQ(FloatingTextDisplay::Of(bare.scene()), nullptr);
}

TEST_F(FloatingTextTest, ATextRisesFadesOutAndHidesAfterItsLifetime) {
    display->ShowText(0, {1, 2, 3}, "SMASH");
    ASSERT_EQ(Texts().size(), 1u);
    // Held as a Ref so that a text destroyed at its end would read as false below, instead of
    // leaving a dangling pointer.
    const engine::Ref<FloatingText> text(Texts()[0]);
    const engine::Ref<engine::WorldText> label = text->label;
    EXPECT_EQ(label->text, "SMASH");
    EXPECT_EQ(text->gameObject().position(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(label->color, engine::Color::Red());

    Frames(4);
    EXPECT_EQ(text->gameObject().position(), (engine::Vector3{1, 3, 3})) << "2 units per second for 0.5 s";
    EXPECT_FLOAT_EQ(label->color.a, 1.0f) << "fully there for the first half";
    // After six frames 0.75 s have passed, halfway through the fading second half, hence an alpha
    // of 0.5.
    Frames(2);
    EXPECT_FLOAT_EQ(label->color.a, 0.5f) << "fading over the second half";
    // The seventh frame, at 0.875 s, is the last on which the text shows; the eighth reaches 1 s
    // and ends it.
    Frames(1);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->Showing());
    Frames(1);
    ASSERT_TRUE(text) << "kept for a later text";
    EXPECT_FALSE(text->Showing()) << "ended once its lifetime is over";
    EXPECT_FALSE(label->enabled()) << "and no longer drawn";
    EXPECT_FALSE(text->enabled()) << "nor run";
}

TEST_F(FloatingTextTest, MovesInTheGamesScaledTime) {
    world.time().timeScale = 0.5f;
    display->ShowText(0, {0, 0, 0}, "4");
    const engine::Ref<FloatingText> text(Texts()[0]);
    // Eight frames of 0.125 s at half speed add 0.5 s to the text's age, and at 2 units per second
    // it rises 1 unit. It takes sixteen frames to use up the 1 s lifetime.
    Frames(8);
    ASSERT_TRUE(text->Showing()) << "1 s of real time is 0.5 s of its lifetime";
    EXPECT_FLOAT_EQ(text->gameObject().position().y, 1.0f);
    Frames(8);
    EXPECT_FALSE(text->Showing());
}

struct StyleCase {
    const char* name;
    int index;
    engine::Color color;
    float size;
    bool bold;
    // Rise speed times the frame time: 2 units per second gives 0.25, and 1 unit per second gives
    // 0.125.
    float risePerFrame;
};

void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }

class TextStyles : public FloatingTextTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(TextStyles, AreChosenByIndex) {
    const StyleCase& c = GetParam();
    display->ShowText(c.index, {0, 0, 0}, "15");
    const FloatingText& text = *Texts()[0];
    EXPECT_EQ(text.label->color, c.color);
    EXPECT_FLOAT_EQ(text.label->height, c.size);
    EXPECT_EQ(text.label->bold, c.bold);
    Frames(1);
    EXPECT_FLOAT_EQ(text.gameObject().position().y, c.risePerFrame);
}

// With two styles in the fixture the valid indices are 0 and 1. Both 7 and -1 lie outside and
// expect the same default: white, 0.5 high, bold and rising 1 unit per second.
INSTANTIATE_TEST_SUITE_P(FloatingTextTest, TextStyles,
                         ::testing::Values(StyleCase{"First", 0, engine::Color::Red(), 0.5f, true, 0.25f},
                                           StyleCase{"Second", 1, kYellow, 0.8f, false, 0.125f},
                                           StyleCase{"MissingFallsBackToTheDefault", 7,
                                                     engine::Color::White(), 0.5f, true, 0.125f},
                                           StyleCase{"NegativeFallsBackToTheDefault", -1,
                                                     engine::Color::White(), 0.5f, true, 0.125f}),
                         [](const ::testing::TestParamInfo<StyleCase>& info) { return info.param.name; });

struct StackCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> calls;  // text, stack key; one frame apart
    // In the order of the scene's texts and not of the calls, because a reused text keeps its old
    // place.
    std::vector<std::string> shown;
};

void PrintTo(const StackCase& c, std::ostream* out) { *out << c.name; }

class StackingTexts : public FloatingTextTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackingTexts, AddUpWhileShowingUnderTheirKey) {
    for (const auto& [text, key] : GetParam().calls) {
        // Style 1 lasts sixteen frames, so with one frame between calls the earlier texts are
        // still showing when the next number arrives.
        display->ShowStackingText(1, {0, 0, 0}, text, key);
        Frames(1);
    }
    EXPECT_EQ(Shown(), GetParam().shown);
}

// Sums are written without needless decimals: 1 and 1 give "2", while 52.5 and 15 give "67.5". A
// text that is no number cannot be added, so "miss" begins a text of its own under the same key.
INSTANTIATE_TEST_SUITE_P(
    FloatingTextTest, StackingTexts,
    ::testing::Values(
        StackCase{"OnesMakeTwo", {{"1", "comboPoints"}, {"1", "comboPoints"}}, {"2"}},
        StackCase{
            "ThreeHits", {{"15", "ability name"}, {"15", "ability name"}, {"15", "ability name"}}, {"45"}},
        StackCase{"Decimals", {{"52.5", "k"}, {"15", "k"}}, {"67.5"}},
        StackCase{"KeysStackApart", {{"1", "a"}, {"1", "b"}, {"1", "a"}}, {"2", "1"}},
        // The third call's new text takes the place of the first over their spot.
        StackCase{"AWordStartsANewText", {{"1", "k"}, {"miss", "k"}, {"1", "k"}}, {"1", "miss"}}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return info.param.name; });

// However fast the numbers come, a stacked text shows them for its own lifetime (style 0: 1 s,
// eight frames), where it began; then the next number starts a new text.
TEST_F(FloatingTextTest, AStackedTextEndsAfterItsLifetimeThoughNumbersKeepComing) {
    display->ShowStackingText(0, {0, 0, 0}, "1", "comboPoints");
    const engine::Ref<FloatingText> text(Texts()[0]);
    // Seven further calls bring the sum to 8, the last of them at 0.875 s, one frame before the
    // end. They ask for x = 5 to show that a later position does not move the stack.
    for (int frame = 1; frame < 8; ++frame) {
        Frames(1);
        display->ShowStackingText(0, {5, 0, 0}, "1", "comboPoints");
    }
    ASSERT_EQ(Shown(), (std::vector<std::string>{"8"}));
    EXPECT_FLOAT_EQ(text->gameObject().position().x, 0.0f) << "where it began";
    // At 0.875 s the alpha is down to about 0.25; had the numbers renewed the lifetime, the text
    // would still be fully opaque.
    EXPECT_LT(text->label->color.a, 1.0f) << "fading on as it would have";
    Frames(1);
    EXPECT_FALSE(text->Showing()) << "ended after its lifetime";
    display->ShowStackingText(0, {5, 0, 0}, "1", "comboPoints");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1"})) << "a new stack";
}

struct SpotCase {
    const char* name;
    int secondStyle;
    engine::Vector3 second;
    // Sorted as strings, like the result it is compared with, so the cases do not depend on which
    // text object was made first.
    std::vector<std::string> shown;
};

void PrintTo(const SpotCase& c, std::ostream* out) { *out << c.name; }

class Spots : public FloatingTextTest, public ::testing::WithParamInterface<SpotCase> {};

// Where a text of a style is drawn, the newest text of that style takes its place; texts of another
// style, or a little further off across or above, show beside it. Without a camera the world is seen
// from the front. (Style 0's texts are half a unit high: they keep 0.75 across and 0.625 up and down
// to themselves; the first has risen a quarter unit by the second's call.)
TEST_P(Spots, TheNewestTextOfAStyleWhereOneIsDrawnWins) {
    display->ShowText(0, {1, 0, 1}, "15");
    Frames(1);
    display->ShowText(GetParam().secondStyle, GetParam().second, "52.5");
    std::vector<std::string> shown = Shown();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(FloatingTextTest, Spots,
                         ::testing::Values(SpotCase{"SameSpot", 0, {1, 0, 1}, {"52.5"}},
                                           SpotCase{"CloseBy", 0, {1.4f, 0, 1.3f}, {"52.5"}},
                                           SpotCase{"FurtherBackInTheView", 0, {1, 0, 9}, {"52.5"}},
                                           SpotCase{"WellAbove", 0, {1, 1, 1}, {"15", "52.5"}},
                                           SpotCase{"AnotherStyle", 1, {1, 0, 1}, {"15", "52.5"}},
                                           SpotCase{"FurtherOff", 0, {2.0f, 0, 1}, {"15", "52.5"}}),
                         [](const ::testing::TestParamInfo<SpotCase>& info) { return info.param.name; });

// Seen from straight above, texts one above the other are drawn in one place, and texts one behind
// the other are not.
TEST_F(FloatingTextTest, TextsInTheWayAreAsTheMainCameraSeesThem) {
    engine::GameObject& eye = world.scene().CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    // Pitched straight down, the camera sees world height as depth and world z as up and down on
    // the screen. The text at y = 4 therefore covers the one at the origin, and the one at z = 3
    // is clear of both.
    eye.SetRotation(engine::Quaternion::Euler(90, 0, 0));
    display->ShowText(0, {0, 0, 0}, "15");
    display->ShowText(0, {0, 4, 0}, "above");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"above"}));
    display->ShowText(0, {0, 0, 3}, "behind");
    std::vector<std::string> shown = Shown();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"above", "behind"}));
}

// Past the most texts that show at once, the one that began first gives way, but a stacked text
// never does, nor is it taken for a text over its spot.
TEST_F(FloatingTextTest, AtMostTheMostTextsShowAndAStackedOneStays) {
    display->ShowStackingText(0, {0, 0, 0}, "1", "comboPoints");
    const engine::Ref<FloatingText> stacked(Texts()[0]);
    display->ShowText(0, {0, 0, 0}, "over the stack");
    // Neighbours are 1 unit apart, more than the 0.75 a text of this style keeps to itself, and no
    // frame passes in between. Texts thus give way because of the limit and not because of their
    // spot or age.
    for (int i = 0; i < 100; ++i) display->ShowText(0, {static_cast<float>(i + 1), 0, 0}, std::to_string(i));
    EXPECT_EQ(display->ShowingCount(), FloatingTextDisplay::kMostShowing);
    // The store of texts may hold one more than can show at once, but must not grow with the
    // hundred calls.
    EXPECT_LE(display->TextCount(), FloatingTextDisplay::kMostShowing + 1);
    EXPECT_TRUE(stacked->Showing());
    EXPECT_EQ(stacked->text(), "1");
    const std::vector<std::string> shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "99"), 1) << "the newest shows";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "0"), 0) << "the first gave way";
    // The key still leads to the same text after all the others came and went, so the number is
    // added to it and not shown anew.
    display->ShowStackingText(0, {0, 0, 0}, "1", "comboPoints");
    EXPECT_EQ(stacked->text(), "2");
}

// A text that would begin over a stacked text of its style begins a line above it instead.
TEST_F(FloatingTextTest, ATextOverAStackedOneBeginsALineAbove) {
    display->ShowStackingText(0, {0, 0, 0}, "1", "comboPoints");
    // 0.2 across is well within the spot of the stacked text, so an ordinary text there would have
    // been replaced.
    display->ShowText(0, {0.2f, 0, 0}, "15");
    ASSERT_EQ(Texts().size(), 2u);
    const FloatingText& over = *Texts()[1];
    EXPECT_EQ(over.text(), "15");
    // A line is the spacing factor times the style's height, 0.5 for style 0.
    EXPECT_FLOAT_EQ(over.gameObject().position().y, FloatingTextDisplay::kLineSpacing * 0.5f);
    EXPECT_FLOAT_EQ(Texts()[0]->gameObject().position().y, 0.0f) << "the stacked text stays";
}

TEST_F(FloatingTextTest, AnIconShowsBesideItsTextAndEndsWithIt) {
    display->ShowTextWithIcon(1, {0, 0, 0}, "52.5", {engine::Shape2D::Triangle, {0, 1, 1, 1}});
    const FloatingText& text = *Texts()[0];
    // The icon is a child object of the text, so it moves along with it and its position is
    // relative to the text.
    ASSERT_EQ(text.gameObject().children().size(), 1u);
    const engine::Ref<engine::SpriteRenderer> icon(
        text.gameObject().children()[0]->GetComponent<engine::SpriteRenderer>());
    ASSERT_TRUE(icon);
    EXPECT_EQ(text.label->text, "52.5");
    EXPECT_EQ(icon->shape, engine::Shape2D::Triangle);
    EXPECT_EQ(icon->color, (engine::Color{0, 1, 1, 1}));
    EXPECT_LT(icon->gameObject().localPosition().x, 0.0f) << "at the text's left";
    EXPECT_TRUE(icon->enabled());
    // Style 1 lives 2 s and fades over the second of them: twelve frames are 1.5 s, halfway
    // through the fade, and four more reach the end.
    Frames(12);
    EXPECT_FLOAT_EQ(icon->color.a, 0.5f) << "fading with its text";
    Frames(4);
    EXPECT_FALSE(text.Showing());
    EXPECT_FALSE(icon->enabled()) << "hidden with its text";
}

TEST_F(FloatingTextTest, AStreamOfTextsReusesTheEndedOnes) {
    auto stream = [this] {
        for (int frame = 0; frame < 80; ++frame) {
            // Styles alternate over twenty spots 2 units apart. A spot comes round again after 2.5
            // s, when even a style 1 text has ended, so no text is pushed out by another and reuse
            // rests on ended texts alone.
            display->ShowText(frame % 2, {static_cast<float>(frame % 20) * 2.0f, 0, 0}, "15");
            Frames(1);
        }
    };
    stream();
    const std::size_t made = display->TextCount();
    // Counted as well as the texts, so that child or helper objects piling up in the scene would
    // be noticed too.
    const std::size_t objects = world.scene().objects().size();
    // Style 1 lives 2 s: at most 16 frames' texts show at once.
    EXPECT_LE(made, 17u);
    stream();
    EXPECT_EQ(display->TextCount(), made) << "no text made once the stream is steady";
    EXPECT_EQ(world.scene().objects().size(), objects);
}

TEST_F(FloatingTextTest, AReusedTextShowsOnlyItsNewText) {
    for (int i = 0; i < 3; ++i)
        display->ShowTextWithIcon(1, {static_cast<float>(i) * 2.0f, 0, 0}, "52.5",
                                  {engine::Shape2D::Triangle, kYellow});
    // Sixteen frames are the full 2 s of style 1, so all three texts have ended and are free for
    // reuse.
    Frames(16);
    ASSERT_TRUE(Shown().empty());

    // Differs from the earlier texts in style, place and icon, so anything carried over from the
    // last use would show in the checks below.
    display->ShowText(0, {4, 5, 6}, "miss");
    EXPECT_EQ(display->TextCount(), 3u) << "an ended text is shown again";
    std::vector<FloatingText*> showing;
    for (FloatingText* text : Texts()) {
        if (text->Showing()) showing.push_back(text);
    }
    ASSERT_EQ(showing.size(), 1u);
    const FloatingText& reused = *showing[0];
    EXPECT_EQ(reused.label->text, "miss");
    EXPECT_EQ(reused.label->color, engine::Color::Red()) << "in its own style";
    EXPECT_TRUE(reused.label->enabled());
    EXPECT_EQ(reused.gameObject().position(), (engine::Vector3{4, 5, 6}));
    // The icon object stays with the text for later use, so it has to be switched off when the new
    // text has none.
    EXPECT_FALSE(reused.icon->enabled()) << "without the icon of its last text";
}

TEST_F(FloatingTextTest, AStackDoesNotAddToItsEndedTextShowingAnother) {
    display->ShowStackingText(0, {0, 0, 0}, "1", "comboPoints");
    Frames(8);
    ASSERT_TRUE(Shown().empty());

    display->ShowText(0, {3, 0, 0}, "miss");  // shown by the stack's old text, the only one ended
    EXPECT_EQ(display->TextCount(), 1u);
    // The key was last used for the text object that now shows "miss". Its number must go to a new
    // text, or the unrelated word would be overwritten. The two stand 3 units apart, so neither
    // takes the other's spot.
    display->ShowStackingText(0, {0, 0, 0}, "1", "comboPoints");
    std::vector<std::string> shown = Shown();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "miss"}));
}
