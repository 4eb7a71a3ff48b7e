#include "engine/window/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::window::FramePacer;

struct Display {
    const char* name;
    int hz;
    double jitter;  // seconds added to and taken from alternate frames
};

// Two seconds of a steady display, at any rate and with the clock's jitter, make 120 game frames,
// spread as evenly as the rate allows.
TEST(FramePacer, AnyDisplayRatePlaysSixtyGameFramesASecond) {
    const std::vector<Display> displays = {
        {"30 Hz", 30, 0.0},   {"60 Hz", 60, 0.0},   {"60 Hz with jitter", 60, 0.0007},
        {"90 Hz", 90, 0.0},   {"120 Hz", 120, 0.0}, {"120 Hz with jitter", 120, 0.0004},
        {"144 Hz", 144, 0.0}, {"240 Hz", 240, 0.0},
    };
    for (const Display& display : displays) {
        SCOPED_TRACE(display.name);
        FramePacer pacer(display.hz);
        int gameFrames = 0;
        int most = 0;
        int least = FramePacer::kMostPerDisplayFrame;
        for (int frame = 0; frame < 2 * display.hz; ++frame) {
            const double jitter = frame % 2 == 0 ? display.jitter : -display.jitter;
            const int due = pacer.GameFramesDue(1.0 / display.hz + jitter);
            gameFrames += due;
            most = std::max(most, due);
            least = std::min(least, due);
        }
        EXPECT_EQ(gameFrames, 120);
        EXPECT_EQ(most, display.hz <= 60 ? 60 / display.hz : 1) << "no bunching of game frames";
        EXPECT_EQ(least, display.hz >= 60 ? (display.hz == 60 ? 1 : 0) : 60 / display.hz);
    }
}

// A late frame catches up on the game frames it missed, up to four; past that the game slows down
// instead of jumping, and owes nothing afterwards.
TEST(FramePacer, ALateFrameCatchesUpAtMostFourGameFrames) {
    FramePacer pacer(60);
    EXPECT_EQ(pacer.GameFramesDue(3.0 / 60.0), 3);
    EXPECT_EQ(pacer.GameFramesDue(1.0 / 60.0), 1);
    EXPECT_EQ(pacer.GameFramesDue(0.5), FramePacer::kMostPerDisplayFrame);
    EXPECT_EQ(pacer.GameFramesDue(1.0 / 60.0), 1) << "the time past the fourth frame is not owed";
    EXPECT_EQ(pacer.GameFramesDue(0.0), 0);
    EXPECT_EQ(pacer.GameFramesDue(-1.0), 0) << "a clock that went back plays nothing";
    EXPECT_EQ(pacer.GameFramesDue(1.0 / 60.0), 1);
}

}  // namespace
