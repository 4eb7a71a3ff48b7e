/*
 * Builds small scenes in an offscreen world, draws them and checks the resulting pixels: images,
 * buttons, text, input fields and the shell's back button. Each test registers a scene, starts it,
 * runs one frame and only then reads colours, either directly or through Draw. Positions are in
 * screen pixels with y growing upwards, while layouts use reference pixels four times finer.
 * Colours are compared with Near, or pixels past a brightness threshold are counted where exact
 * shapes would be too strict.
 */
#include <gtest/gtest.h>

#include "engine/components/camera.h"
#include "engine/components/ui_build.h"
#include "shell/back_button.h"
#include "tests/window/offscreen_world.h"

using engine::Color;
using engine::Layout;

namespace {

constexpr int kWidth = 480;
constexpr int kHeight =
    270;  // a quarter of the canvases' 1920 x 1080: one screen pixel is four reference pixels
// Its red channel is about 26 of 255, far from kRed's 230, which keeps the two apart; it would
// also pass the caret test's dark threshold of 60.
const Color kBackground{0.1f, 0.2f, 0.6f, 1.0f};
const Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
const Color kGreen{0.1f, 0.8f, 0.2f, 1.0f};
// As large as the canvas's reference size, so an image with it covers the whole 480 x 270 screen.
const Layout kFullScreen{{0.5f, 0.5f}, {}, {1920, 1080}};

// The background is what a pixel shows where no interface element covers it, so tests that count
// bright pixels pass black here.
void AddCamera(engine::Scene& scene, Color background = kBackground) {
    auto& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.SetPosition({0, 0, -10});
    object.AddComponent<engine::Camera>().backgroundColor = background;
}

// Adds the camera before calling build, then starts the scene and runs a single frame. The world
// outlives the call, so a caller can ignore the returned pixel and read others from the same
// frame.
Rgb Draw(OffscreenWorld& world, std::function<void(engine::Scene&)> build, int x, int y,
         Color background = kBackground) {
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene, background);
        build(scene);
    });
    world.Start("main");
    world.Frames(1);
    return world.Pixel(x, y);
}

TEST(ImageDrawing, HorizontalFillShowsThePartFromTheLeft) {
    OffscreenWorld world(kWidth, kHeight);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene);
        auto& canvas = engine::AddCanvas(scene, "canvas");
        auto& bar = engine::AddImage(scene, canvas.gameObject(), "bar", kFullScreen, kRed);
        bar.fill = engine::FillDirection::Horizontal;
        bar.fillAmount = 0.5f;
    });
    world.Start("main");
    world.Frames(1);
    // Half of 480 fills columns 0 to 239, so the sample at 120 is red and the one at 360 is not.
    EXPECT_TRUE(Near(world.Pixel(kWidth / 4, kHeight / 2), Bytes(kRed)));
    EXPECT_TRUE(Near(world.Pixel(kWidth * 3 / 4, kHeight / 2), Bytes(kBackground)));
}

TEST(ImageDrawing, RadialFillShowsTheTurnClockwiseFromTheTop) {
    OffscreenWorld world(kWidth, kHeight);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene);
        auto& canvas = engine::AddCanvas(scene, "canvas");
        auto& dial = engine::AddImage(scene, canvas.gameObject(), "dial", kFullScreen, kRed);
        dial.fill = engine::FillDirection::Radial;
        dial.fillAmount = 0.25f;
    });
    world.Start("main");
    world.Frames(1);
    // A quarter turn clockwise from the top covers the upper right quadrant alone. A turn the
    // other way would light the upper left sample, and one starting at the bottom would miss the
    // upper right.
    EXPECT_TRUE(Near(world.Pixel(kWidth * 3 / 4, kHeight * 3 / 4), Bytes(kRed)));
    EXPECT_TRUE(Near(world.Pixel(kWidth / 4, kHeight * 3 / 4), Bytes(kBackground)));
    EXPECT_TRUE(Near(world.Pixel(kWidth * 3 / 4, kHeight / 4), Bytes(kBackground)));
}

TEST(ImageDrawing, RoundedCornersScaleWithTheCanvas) {
    OffscreenWorld world(kWidth, kHeight);
    // A 200-pixel corner radius is 50 screen pixels here.
    const Rgb corner = Draw(
        world,
        [](engine::Scene& scene) {
            auto& canvas = engine::AddCanvas(scene, "canvas");
            engine::AddImage(scene, canvas.gameObject(), "panel", kFullScreen, kRed).cornerRadius = 200.0f;
        },
        8, 8);
    // The corner's arc is centred at (50, 50); the pixel (8, 8) lies about 59 pixels from there,
    // outside the radius of 50.
    EXPECT_TRUE(Near(corner, Bytes(kBackground)));
    // Close to the left edge but halfway up, clear of the rounding, so the panel itself must still
    // reach here.
    EXPECT_TRUE(Near(world.Pixel(40, kHeight / 2), Bytes(kRed)));
}

TEST(InterfaceDrawing, CanvasesFollowTheirSortingOrderAndChildrenCoverTheirParents) {
    OffscreenWorld world(kWidth, kHeight);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene);
        // Created before the bottom canvas, yet expected above it: creation order alone would let
        // the white floor cover it.
        auto& top = engine::AddCanvas(scene, "top", 1);
        auto& middle =
            engine::AddImage(scene, top.gameObject(), "middle", {{0.5f, 0.5f}, {}, {400, 400}}, kGreen);
        engine::AddImage(scene, middle.gameObject(), "inner", {{0.5f, 0.5f}, {}, {100, 100}}, kRed);
        auto& bottom = engine::AddCanvas(scene, "bottom", 0);
        engine::AddImage(scene, bottom.gameObject(), "floor", kFullScreen, Color::White());
        // Has the highest order and would turn all the samples black if an inactive canvas were
        // still drawn.
        auto& hidden = engine::AddCanvas(scene, "hidden", 5);
        engine::AddImage(scene, hidden.gameObject(), "cover", kFullScreen, Color::Black());
        hidden.gameObject().SetActive(false);
    });
    world.Start("main");
    world.Frames(1);
    EXPECT_TRUE(Near(world.Pixel(kWidth / 2, kHeight / 2), Bytes(kRed)));
    // The middle image spans x from 190 to 290 and the inner one about 228 to 252, so x = 270
    // falls on the parent beside its child.
    EXPECT_TRUE(Near(world.Pixel(kWidth / 2 + 30, kHeight / 2), Bytes(kGreen)));
    EXPECT_TRUE(Near(world.Pixel(10, 10), {255, 255, 255}));
}

// The spread between the strongest and weakest channel relative to the strongest: 0 for grey,
// about 0.89 for kRed. Black returns 0 early, which avoids dividing by zero.
float Saturation(const Rgb& c) {
    const int high = std::max({c[0], c[1], c[2]});
    const int low = std::min({c[0], c[1], c[2]});
    return high == 0 ? 0.0f : static_cast<float>(high - low) / static_cast<float>(high);
}

TEST(ButtonDrawing, DarkensWhilePressedAndGreysWhenItCannotBePressed) {
    auto buttonColour = [](bool pressed, bool interactable) {
        OffscreenWorld world(kWidth, kHeight);
        return Draw(
            world,
            [&](engine::Scene& scene) {
                auto& canvas = engine::AddCanvas(scene, "canvas");
                auto& button = engine::AddButton(scene, canvas.gameObject(), "button", "",
                                                 {{0.5f, 0.5f}, {}, {800, 400}}, [] {});
                button.color = kRed;
                button.pressed = pressed;
                button.interactable = interactable;
            },
            kWidth / 2, kHeight / 2);
    };
    const Rgb normal = buttonColour(false, true);
    const Rgb pressed = buttonColour(true, true);
    const Rgb disabled = buttonColour(false, false);
    // The wide tolerance leaves room for shading on the button's face; the next checks compare
    // against the drawn colour, not kRed.
    EXPECT_TRUE(Near(normal, Bytes(kRed), 25));
    EXPECT_LT(pressed[0], normal[0] - 20);
    EXPECT_LT(Saturation(disabled), Saturation(normal) * 0.6f);
}

// The number of bright pixels in a column range, over the whole height.
int BrightPixels(OffscreenWorld& world, int fromX, int toX) {
    // The end column is excluded, so neighbouring ranges share no pixels. Testing the green
    // channel against 180 counts white text on black and leaves out the dim pixels at glyph edges.
    int count = 0;
    for (int x = fromX; x < toX; ++x) {
        for (int y = 0; y < world.height(); ++y) count += world.Pixel(x, y)[1] > 180 ? 1 : 0;
    }
    return count;
}

// An alignment and, for each third of the screen, whether text should appear there.
struct AlignCase {
    engine::TextAlign align;
    bool left;
    bool middle;
    bool right;
};

// Gives each case its test name suffix, which GoogleTest requires to be unique within the suite.
std::string AlignName(const ::testing::TestParamInfo<AlignCase>& info) {
    switch (info.param.align) {
        case engine::TextAlign::Left:
            return "left";
        case engine::TextAlign::Right:
            return "right";
        case engine::TextAlign::Center:
            break;
    }
    return "center";
}

class TextDrawing : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextDrawing, SitsWhereItIsAligned) {
    const AlignCase& c = GetParam();
    OffscreenWorld world(kWidth, kHeight, OffscreenWorld::Text::With);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene, Color::Black());
        auto& canvas = engine::AddCanvas(scene, "canvas");
        auto& text =
            engine::AddText(scene, canvas.gameObject(), "text", "MMM", kFullScreen, 160.0f, Color::White());
        text.align = c.align;
    });
    world.Start("main");
    world.Frames(1);
    // The text must be narrower than a third, 160 pixels, for the two other thirds to stay empty.
    const int third = kWidth / 3;
    EXPECT_EQ(BrightPixels(world, 0, third) > 0, c.left);
    EXPECT_EQ(BrightPixels(world, third, 2 * third) > 0, c.middle);
    EXPECT_EQ(BrightPixels(world, 2 * third, kWidth) > 0, c.right);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextDrawing,
                         ::testing::Values(AlignCase{engine::TextAlign::Left, true, false, false},
                                           AlignCase{engine::TextAlign::Center, false, true, false},
                                           AlignCase{engine::TextAlign::Right, false, false, true}),
                         AlignName);

TEST(TextDrawing, BoldTextIsHeavierAndALargerSizeIsLarger) {
    auto inkOf = [](bool bold, float size) {
        OffscreenWorld world(kWidth, kHeight, OffscreenWorld::Text::With);
        Draw(
            world,
            [&](engine::Scene& scene) {
                auto& canvas = engine::AddCanvas(scene, "canvas");
                engine::AddText(scene, canvas.gameObject(), "text", "Mini Games", kFullScreen, size,
                                Color::White())
                    .bold = bold;
            },
            0, 0, Color::Black());
        return BrightPixels(world, 0, kWidth);
    };
    const int regular = inkOf(false, 80.0f);
    // Multiplying before dividing keeps the integer threshold accurate: bold needs over a quarter
    // more bright pixels.
    EXPECT_GT(inkOf(true, 80.0f), regular * 5 / 4);
    // Doubling the size roughly quadruples the area, so asking for more than three times leaves
    // room for rasterisation.
    EXPECT_GT(inkOf(false, 160.0f), regular * 3);
}

TEST(InputFieldDrawing, AFocusedFieldShowsItsCaret) {
    auto darkPixels = [](bool focused) {
        OffscreenWorld world(kWidth, kHeight);
        Draw(
            world,
            [&](engine::Scene& scene) {
                auto& canvas = engine::AddCanvas(scene, "canvas");
                auto& field =
                    scene.CreateObject("field", &canvas.gameObject()).AddComponent<engine::InputField>();
                field.size = {1200, 200};
                field.focused = focused;
            },
            0, 0);
        int dark = 0;
        // The field spans x from 90 to 390; its caret, when empty, sits at its left.
        for (int x = 93; x < 387; ++x) {
            // Rows 120 to 149 lie within the field's 110 to 160, and the columns skip 3 pixels at
            // each side. The scan has to stay inside, because the background's own red is below 60
            // and would count as dark.
            for (int y = kHeight / 2 - 15; y < kHeight / 2 + 15; ++y)
                dark += world.Pixel(x, y)[0] < 60 ? 1 : 0;
        }
        return dark;
    };
    EXPECT_EQ(darkPixels(false), 0);
    EXPECT_GT(darkPixels(true), 10);
}

TEST(BackButtonDrawing, IsARoundButtonInTheTopLeftCornerOverEveryCanvas) {
    OffscreenWorld world(kWidth, kHeight);
    world.AddScene("main", [](engine::Scene& scene) {
        AddCamera(scene);
        // A high sorting order with a full-screen image, so the button shows only if its canvas
        // sorts above 50.
        auto& canvas = engine::AddCanvas(scene, "gameCanvas", 50);
        engine::AddImage(scene, canvas.gameObject(), "cover", kFullScreen, kGreen);
        shell::AddBackButton(scene);
    });
    engine::Scene& scene = world.Start("main");
    world.Frames(1);
    const engine::ScreenRect rect = scene.Find("backButton")->GetComponent<engine::Button>()->Rect();
    EXPECT_GT(rect.y, kHeight / 2) << "top";
    EXPECT_LT(rect.x, kWidth / 2) << "left";
    // Centred across and a fifth of the way up: 0.3 of the height from the middle, inside a circle
    // of radius 0.5.
    const Rgb face = world.Pixel(static_cast<int>(rect.x + rect.width * 0.5f),
                                 static_cast<int>(rect.y + rect.height * 0.2f));
    EXPECT_FALSE(Near(face, Bytes(kGreen))) << "drawn over the game's canvas";
    const Rgb corner = world.Pixel(static_cast<int>(rect.x + 1), static_cast<int>(rect.y + 1));
    EXPECT_TRUE(Near(corner, Bytes(kGreen))) << "round: its box's corners show what lies under it";
}

}  // namespace
