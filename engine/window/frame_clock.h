#pragma once

#include <cstdint>

namespace engine::window {

// Measures the real time between frames and keeps frames to the display's rate: vsync does that
// where it works; elsewhere (or where vsync is claimed but frames come faster than the display
// shows them) the clock waits out the rest of each frame's share of a second.
class FrameClock {
public:
    static constexpr float kLongestFrame = 0.1f;  // a longer pause (a dragged window) counts as this

    FrameClock(int framesPerSecond, bool vsync);

    // Seconds since the previous tick, at most kLongestFrame.
    float Tick();

private:
    static constexpr int kFramesToTrustVsync = 30;

    double Elapsed() const;
    void CheckVsync(double seconds);

    std::uint64_t frequency_;
    std::uint64_t last_;
    double period_;
    bool vsync_;
    int framesChecked_ = 0;
    double secondsChecked_ = 0.0;
};

}  // namespace engine::window
