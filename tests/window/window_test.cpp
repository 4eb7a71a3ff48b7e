#include "engine/window/window.h"

#include <gtest/gtest.h>

#include "tests/window/offscreen_world.h"

// SDL's offscreen driver accepts vsync but has no display to wait for: a window claiming it would
// leave the frame clock unpaced, drawing frame after frame as fast as it can.
TEST(OffscreenWindows, ClaimNoVsyncSoTheClockPacesTheirFrames) {
    UseOffscreenDevices();
    std::string error;
    const engine::window::WindowSettings shown{"test", 320, 200, false, false};
    auto window = engine::window::Window::Open(shown, error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(engine::window::UsingOffscreenDriver());
    EXPECT_FALSE(window->VsyncOn());
}
