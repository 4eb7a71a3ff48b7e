/*
 * Checks that a window's position, size and full-screen state survive from one launch to the next.
 * The tests write and read the place file directly, feed the reader damaged text, and run whole
 * window sessions that leave the file behind for the following one. A last test covers the
 * program's built-in icon.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/options.h"
#include "app/pack.h"
#include "app/window_icon.h"
#include "app/window_place.h"
#include "app/window_run.h"
#include "engine/window/window.h"
#include "tests/window/offscreen_world.h"

namespace fs = std::filesystem;

namespace {

class WindowPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep tests running at the same time out of each
        // other's files.
        directory_ =
            fs::temp_directory_path() /
            ("window_place_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }
    // Has to be the path that WindowPlaceFile derives from a prefs file in this directory, as the
    // first test checks; the session test relies on it to find what RunWindow wrote.
    fs::path File() const { return directory_ / "window"; }
    // The temporary stream closes at the end of the statement, so the text is on file before a
    // test reads it.
    void Write(const std::string& text) const { std::ofstream(File()) << text; }

    fs::path directory_;
};

}  // namespace

TEST_F(WindowPlaces, AreWrittenAndReadBackWhole) {
    // The numbers all differ, so swapped fields would show, and the negative x must keep its sign.
    const app::WindowPlace place{-40, 1200, 900, 600, true};
    ASSERT_TRUE(app::WriteWindowPlace(File(), place));
    const auto read = app::ReadWindowPlace(File());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->x, -40);
    EXPECT_EQ(read->y, 1200);
    EXPECT_EQ(read->width, 900);
    EXPECT_EQ(read->height, 600);
    EXPECT_TRUE(read->fullscreen);
    EXPECT_EQ(app::WindowPlaceFile(directory_ / "prefs"), File());
    EXPECT_TRUE(app::WindowPlaceFile({}).empty()) << "a store in memory remembers no window";
}

// A damaged or foreign file gives no place, and the window opens as it would without one.
TEST_F(WindowPlaces, DamagedFilesGiveNoPlace) {
    // A good file has a header with version 1, then x, y, width, height and a full-screen flag of
    // 0 or 1. The cases with numbers each break one rule: another version, a value too few or too
    // many, a width too small, a height too large, a flag of 2, an x beyond 32 bits, and letters
    // for numbers.
    const char* damaged[] = {
        "",
        "minigames-window 1\n",
        "minigames-window 2\n0 0 800 600 0\n",
        "minigames-window 1\n0 0 800\n",
        "minigames-window 1\n0 0 800 600 0 7\n",
        "minigames-window 1\n0 0 100 600 0\n",
        "minigames-window 1\n0 0 800 99999 0\n",
        "minigames-window 1\n0 0 800 600 2\n",
        "minigames-window 1\n9999999999 0 800 600 0\n",
        "minigames-window 1\nx y 800 600 0\n",
    };
    for (const char* text : damaged) {
        Write(text);
        EXPECT_FALSE(app::ReadWindowPlace(File()).has_value()) << text;
    }
    // Removed first to test a missing file, and also because a directory cannot be made where a
    // file stands.
    fs::remove(File());
    EXPECT_FALSE(app::ReadWindowPlace(File()).has_value());
    fs::create_directories(File());
    EXPECT_FALSE(app::ReadWindowPlace(File()).has_value()) << "a directory";
}

// A window session writes where its window stood when it ends; the next launch opens it so, unless
// --screen names a size.
TEST_F(WindowPlaces, TheNextLaunchOpensTheWindowAsTheLastOneLeftIt) {
    UseOffscreenDevices();
    engine::SceneRegistry registry;
    app::RegisterPack(registry);
    app::Options options;
    options.prefsFile = (directory_ / "prefs").string();
    // Lets each session end by itself after three frames.
    options.frames = 3;
    options.seed = 1;
    ASSERT_EQ(app::RunWindow(options, registry), 0);
    auto place = app::ReadWindowPlace(File());
    ASSERT_TRUE(place.has_value());
    // With no place file yet, the window opens at its default size, and that is what gets written.
    EXPECT_EQ(place->width, 1280);
    EXPECT_EQ(place->height, 720);

    ASSERT_TRUE(app::WriteWindowPlace(File(), {0, 0, 900, 600, false}));
    ASSERT_EQ(app::RunWindow(options, registry), 0);
    place = app::ReadWindowPlace(File());
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->width, 900) << "opened at the remembered size";
    EXPECT_EQ(place->height, 600);

    // The file still says 900 by 600 here, so reading 640 afterwards shows that the given size won
    // and was then saved in its turn.
    options.screenWidth = 640;
    options.screenHeight = 480;
    options.screenGiven = true;
    ASSERT_EQ(app::RunWindow(options, registry), 0);
    EXPECT_EQ(app::ReadWindowPlace(File())->width, 640) << "--screen wins";
}

// The icon built into the program decodes, and the window takes it.
TEST(PackIcon, IsBuiltInAndGivenToTheWindow) {
    UseOffscreenDevices();
    std::string error;
    auto window = engine::window::Window::Open({"test", 320, 200, false, true}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(app::SetPackIcon(*window));
}
