#include "fighter/color_manager.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"

namespace fighter {

namespace {
constexpr float kWaitBetweenChanges = 2.0f;
constexpr float kBlendSeconds = 20.0f;  // the blend's fraction grows by the frame time over this
constexpr float kSameColour = 0.00001f * 0.00001f;

bool SameColour(common::Color a, common::Color b) {
    const common::Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < kSameColour;
}
}  // namespace

void ColorManager::OnStep() {
    time += engine::Component::time().fixedDeltaTime;
    if (time > kWaitBetweenChanges && !can) {
        StartRoutine(ChangeColor(DrawColor()));
        can = true;
    }
}

// The second draw is taken as it comes, even when it is the shown colour again.
common::Color ColorManager::DrawColor() {
    const int count = static_cast<int>(colors.size());
    const common::Color first = colors[random().Range(0, count)];
    if (!SameColour(first, cam->backgroundColor)) return first;
    return colors[random().Range(0, count)];
}

// Each frame the background moves a growing part t / 20 of the way left to c; the last step snaps
// to c. At time scale 0 the blend goes on every frame but never ends.
engine::Routine ColorManager::ChangeColor(common::Color c) {
    float t = 0.0f;
    while (t < timeToChangeColor) {
        t += engine::Component::time().deltaTime;
        const common::Color bg = cam->backgroundColor;
        cam->backgroundColor = bg + (c - bg) * std::min(t / kBlendSeconds, 1.0f);
        co_await engine::NextFrame();
    }
    cam->backgroundColor = c;
    time = 0.0f;
    can = false;
}

}  // namespace fighter
