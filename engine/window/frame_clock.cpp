#include "engine/window/frame_clock.h"

#include <SDL2/SDL_timer.h>

#include <algorithm>

namespace engine::window {

FrameClock::FrameClock(int framesPerSecond, bool vsync)
    : frequency_(SDL_GetPerformanceFrequency()),
      last_(SDL_GetPerformanceCounter()),
      period_(1.0 / std::max(framesPerSecond, 1)),
      vsync_(vsync) {}

double FrameClock::Elapsed() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - last_) / static_cast<double>(frequency_);
}

float FrameClock::Tick() {
    if (!vsync_) {
        // Sleep most of the wait and spin the last millisecond, which sleeping overshoots.
        while (Elapsed() < period_) {
            const double left = period_ - Elapsed();
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        }
    }
    const double seconds = Elapsed();
    last_ = SDL_GetPerformanceCounter();
    CheckVsync(seconds);
    return static_cast<float>(std::min(seconds, static_cast<double>(kLongestFrame)));
}

// Some systems accept vsync and then do not wait for the display (virtual displays, some drivers).
void FrameClock::CheckVsync(double seconds) {
    if (!vsync_ || framesChecked_ > kFramesToTrustVsync) return;
    // The first frames include start-up work: leave them out.
    if (++framesChecked_ <= 2) return;
    secondsChecked_ += seconds;
    if (framesChecked_ == kFramesToTrustVsync + 1) {
        const double mean = secondsChecked_ / (kFramesToTrustVsync - 1);
        if (mean < period_ * 0.7) vsync_ = false;
    }
}

}  // namespace engine::window
