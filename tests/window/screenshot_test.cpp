#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/window_run.h"
#include "engine/components/camera.h"
#include "engine/components/renderers.h"
#include "engine/core/engine.h"
#include "tests/window/offscreen_world.h"

using engine::Color;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
const Color kBackground{0.1f, 0.2f, 0.6f, 1.0f};
const Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
const Color kPressed{0.9f, 0.8f, 0.1f, 1.0f};
const Color kCalled{0.1f, 0.8f, 0.2f, 1.0f};

// Shows the press and the call it gets in the camera's background colour.
class Signal : public engine::Component {
public:
    void OnFrame() override {
        // The press must begin in this frame and at exactly this point: one at (30, 20) leaves the
        // background as it was.
        if (input().PointerWentDown() && input().PointerPosition() == engine::Vector2(10, 20))
            Paint(kPressed);
    }
    void Call() { Paint(kCalled); }

private:
    // Nothing sets the colour back, so input from an early frame still shows in the last one,
    // which is the one in the picture.
    void Paint(Color color) { engine::Camera::Main(scene())->backgroundColor = color; }
};

void AddCamera(engine::Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().backgroundColor = kBackground;
}

// A camera over a red square in the top-right corner.
void BuildCorner(engine::Scene& scene) {
    AddCamera(scene);
    scene.CreateObject("Signal").AddComponent<Signal>();
    auto& square = scene.CreateObject("square");
    square.SetPosition({7.0f, 4.0f, 0.0f});
    square.AddComponent<engine::SpriteRenderer>().color = kRed;
}

// Puts a turned box, whose slanted edges cut pixels partly, in front of the camera on its second frame.
class BoxOnTheSecondFrame : public engine::Component {
public:
    void OnFrame() override {
        if (++frames_ != 2) return;
        auto& box = scene().CreateObject("box");
        box.SetEulerAngles({0, 0, 27});
        box.AddComponent<engine::MeshFilter>().sharedMesh = {engine::Primitive::Box, {6, 3, 1}};
        box.AddComponent<engine::MeshRenderer>().material().color = kRed;
    }

private:
    int frames_ = 0;
};

void BuildLateBox(engine::Scene& scene) {
    AddCamera(scene);
    scene.CreateObject("maker").AddComponent<BoxOnTheSecondFrame>();
}

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        UseOffscreenDevices();
        registry_.Add("corner", BuildCorner);
        registry_.Add("late box", BuildLateBox);
        registry_.SetPackTable({"corner", "late box"});
        registry_.AddOperation("Signal.Call", &Signal::Call);
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        directory_ =
            std::filesystem::temp_directory_path() / ("window_tests_" + name + std::to_string(getpid()));
        std::filesystem::create_directories(directory_);
        options_.scene = "corner";
        options_.screenWidth = kWidth;
        options_.screenHeight = kHeight;
        options_.screenshot = (directory_ / "shot.png").string();
        options_.prefsFile = (directory_ / "prefs").string();
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // Also points the options at the script, so the next RunWindow plays it. The unnamed stream
    // closes at the end of its statement, and a second call replaces the first script.
    void WriteScript(const std::string& text) {
        options_.inputFile = (directory_ / "script.txt").string();
        std::ofstream(options_.inputFile) << text;
    }

    // The pixel at a column and a row counted from the top, as image files count them.
    Rgb PngPixel(int x, int row) {
        if (!pixels_) {
            int width = 0;
            int height = 0;
            int channels = 0;
            // Asks for three channels whatever the file holds, which is why a pixel is three bytes
            // below.
            pixels_.reset(stbi_load(options_.screenshot.c_str(), &width, &height, &channels, 3));
            EXPECT_EQ(width, kWidth);
            EXPECT_EQ(height, kHeight);
        }
        // If the image can't be loaded, -1 is farther from each colour used here than the
        // tolerance of 8, so the caller's comparison fails too.
        if (!pixels_) return {-1, -1, -1};
        const unsigned char* p = pixels_.get() + (row * kWidth + x) * 3;
        return {p[0], p[1], p[2]};
    }

    // Memory from stb_image has to go back through its own function, so the pointer can't use the
    // default delete.
    struct FreeImage {
        void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
    };

    engine::SceneRegistry registry_;
    app::Options options_;
    std::filesystem::path directory_;
    std::unique_ptr<unsigned char, FreeImage> pixels_;
};

TEST_F(Screenshots, ShowTheLastFrameWithItsTopRowFirst) {
    options_.frames = 3;
    ASSERT_EQ(app::RunWindow(options_, registry_), 0);
    // The square is one unit wide: 18 pixels, centred 7 units right and 4 up of the middle.
    EXPECT_TRUE(Near(PngPixel(286, 18), Bytes(kRed), 8));
    // The square's centre is at 160 + 7 * 18 = 286 and 90 - 4 * 18 = 18. Row 162 is its mirror
    // image, 90 + 72, and would be red if the picture were upside down.
    EXPECT_TRUE(Near(PngPixel(286, 162), Bytes(kBackground), 8));
    EXPECT_TRUE(Near(PngPixel(160, 90), Bytes(kBackground), 8));
}

// The command line's process ends without closing the window: the run hands it over, open, once
// the picture is written.
TEST_F(Screenshots, CanLeaveTheWindowOpenForTheProcessToEndWith) {
    std::shared_ptr<void> window;
    ASSERT_EQ(app::RunWindow(options_, registry_, &window), 0);
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(Near(PngPixel(286, 18), Bytes(kRed), 8));
    window.reset();
    pixels_.reset();
    ASSERT_EQ(app::RunWindow(options_, registry_), 0) << "a window closed after the run";
    EXPECT_TRUE(Near(PngPixel(286, 18), Bytes(kRed), 8));
}

// Meshes' edges are smoothed by multisampling, which the picture gets for meshes that appear in the
// very frame written.
TEST_F(Screenshots, SmoothTheEdgesOfMeshesMadeInTheFrameWritten) {
    options_.scene = "late box";
    options_.frames = 2;
    ASSERT_EQ(app::RunWindow(options_, registry_), 0);
    // The box's face is one colour, lit; the background another, far bluer. Between them along a
    // slanted edge, only samples averaged give blues in between.
    const int faceBlue = PngPixel(kWidth / 2, kHeight / 2)[2];
    const int backgroundBlue = Bytes(kBackground)[2];
    ASSERT_LT(faceBlue + 60, backgroundBlue);
    int blended = 0;
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth; ++x) {
            const int blue = PngPixel(x, row)[2];
            blended += blue > faceBlue + 20 && blue < backgroundBlue - 20;
        }
    }
    EXPECT_GT(blended, 20);
}

TEST_F(Screenshots, PlayTheInputScriptAsTheHeadlessRunnerDoes) {
    const struct {
        const char* name;
        std::string script;
        Color background;
    } cases[] = {
        {"press", "wait 2\npress 10 20\nrelease 10 20\nwait 1\n", kPressed},
        {"press elsewhere", "press 30 20\nwait 1\n", kBackground},
        {"call", "call Signal.Call\nwait 1\n", kCalled},
    };
    for (const auto& c : cases) {
        WriteScript(c.script);
        // The cases write to the same path, so the decoded image must be dropped, or PngPixel
        // would answer with the previous case's picture.
        pixels_.reset();
        ASSERT_EQ(app::RunWindow(options_, registry_), 0) << c.name;
        EXPECT_TRUE(Near(PngPixel(160, 90), Bytes(c.background), 8)) << c.name;
    }
}

// A script that turns the screen gets a picture of the turned screen, whole.
TEST_F(Screenshots, AreDrawnAtTheScreenSizeInForce) {
    WriteScript("wait 1\nscreen " + std::to_string(kHeight) + " " + std::to_string(kWidth) + "\nwait 2\n");
    ASSERT_EQ(app::RunWindow(options_, registry_), 0);
    int width = 0;
    int height = 0;
    int channels = 0;
    pixels_.reset(stbi_load(options_.screenshot.c_str(), &width, &height, &channels, 3));
    ASSERT_TRUE(pixels_);
    EXPECT_EQ(width, kHeight);
    EXPECT_EQ(height, kWidth);
    const unsigned char* bottomRight = pixels_.get() + ((height - 1) * width + width - 1) * 3;
    EXPECT_TRUE(Near({bottomRight[0], bottomRight[1], bottomRight[2]}, Bytes(kBackground), 8))
        << "the turned screen is drawn to its far corner";
}

TEST_F(Screenshots, RefuseUnknownScenesAndBadScripts) {
    options_.scene = "nowhere";
    // A run refused for its scene or its script returns 2, while a picture that can't be written
    // returns 1.
    EXPECT_EQ(app::RunWindow(options_, registry_), 2);
    options_.scene = "corner";
    WriteScript("jump around\n");
    EXPECT_EQ(app::RunWindow(options_, registry_), 2);
    EXPECT_FALSE(std::filesystem::exists(options_.screenshot));
}

}  // namespace

namespace {

// A screenshot that cannot be written fails the run and leaves no part of a file behind.
TEST_F(Screenshots, AFailedWriteFailsTheRunAndLeavesNoPartOfAFile) {
    options_.frames = 1;
    // On Linux this device can be opened, but writing to it fails as if the disk were full.
    options_.screenshot = "/dev/full";
    EXPECT_EQ(app::RunWindow(options_, registry_), 1) << "a full device";
    options_.screenshot = (directory_ / "missing" / "shot.png").string();
    EXPECT_EQ(app::RunWindow(options_, registry_), 1) << "no such directory";
    options_.screenshot = (directory_ / "shot.png").string();
    // A good run in the same directory shows that the earlier failures were due to the paths;
    // after it, no temporary name may remain there.
    ASSERT_EQ(app::RunWindow(options_, registry_), 0);
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
    }
}

}  // namespace
