#include "duels/text_pulse.h"

#include <cmath>

#include "engine/core/time.h"

namespace duels {

namespace {
constexpr float kPi = 3.14159265f;
// The text swells this many times while it glows.
constexpr float kBeats = 2.0f;
}  // namespace

void TextPulse::Play() {
    if (!Playing()) {
        restingSize_ = text->fontSize;
        restingColor_ = text->color;
    }
    left_ = seconds;
}

// Unscaled: the pulse keeps its pace whatever the game's time does.
void TextPulse::OnFrame() {
    if (!Playing()) return;
    left_ = std::max(left_ - time().unscaledDeltaTime, 0.0f);
    const float done = 1.0f - left_ / seconds;
    const float beat = std::abs(std::sin(done * kBeats * kPi));
    const float fade = 1.0f - done;
    text->fontSize = restingSize_ * (1.0f + swell * beat * fade);
    text->color = restingColor_ + (glow - restingColor_) * fade;
    if (!Playing()) {
        text->fontSize = restingSize_;
        text->color = restingColor_;
    }
}

}  // namespace duels
