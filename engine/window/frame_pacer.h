#pragma once

namespace engine::window {

// Turns the display's frames into game frames at a fixed 60 a second of real time, so that a game
// plays alike on a 30, 60, 120 or 144 Hz display. Each display frame asks how many game frames are
// due: a faster display gets 0 on some of its frames (it shows the latest game frame again), a
// slower one or a late frame gets several, at most kMostPerDisplayFrame, after which the game slows
// down rather than jumps.
//
//   FramePacer pacer(display.RefreshRate());
//   for (;;) {
//       for (int n = pacer.GameFramesDue(clock.Tick()); n > 0; --n) engine.RunFrame(kGameFrameSeconds);
//       ...
//   }
class FramePacer {
public:
    static constexpr int kGameFramesPerSecond = 60;
    static constexpr double kGameFrameSeconds = 1.0 / kGameFramesPerSecond;
    static constexpr int kMostPerDisplayFrame = 4;

    explicit FramePacer(int displayHz);

    // The game frames due after a display frame that lasted `realSeconds`.
    int GameFramesDue(double realSeconds);

private:
    double displayPeriod_;
    double owed_ = 0.0;  // real time not yet played, less than a game frame after each call
};

}  // namespace engine::window
