#include "engine/window/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace engine::window {

namespace {

// A display frame within this share of the display's period counts as exactly one period: the
// clock's jitter around a steady refresh must not make a game frame wait a display frame longer.
constexpr double kJitter = 0.1;
// Rounding in the sums of periods must not hold back a game frame that is due.
constexpr double kRounding = 1e-9;

}  // namespace

FramePacer::FramePacer(int displayHz) : displayPeriod_(1.0 / std::max(displayHz, 1)) {}

int FramePacer::GameFramesDue(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    if (std::abs(realSeconds - displayPeriod_) < displayPeriod_ * kJitter) realSeconds = displayPeriod_;
    owed_ += realSeconds;
    const int due = static_cast<int>(std::floor(owed_ / kGameFrameSeconds + kRounding));
    if (due > kMostPerDisplayFrame) {
        owed_ = 0.0;
        return kMostPerDisplayFrame;
    }
    owed_ = std::max(owed_ - due * kGameFrameSeconds, 0.0);
    return due;
}

}  // namespace engine::window
