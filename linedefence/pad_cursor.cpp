#include "linedefence/pad_cursor.h"

#include <algorithm>

#include "engine/components/camera.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"

namespace linedefence {

namespace {
// A stick nearer its middle than this leaves the cursor where it is, so that a worn stick does not
// drift it.
constexpr float kStickRest = 0.25f;
}  // namespace

void PadCursor::OnStart() {
    screenPosition = {static_cast<float>(input().ScreenWidth()) / 2,
                      static_cast<float>(input().ScreenHeight()) / 2};
    if (mark) mark->SetEnabled(false);
    Follow();
}

// Real time, so that the cursor moves at the same pace in slow motion.
void PadCursor::OnFrame() {
    const engine::Vector2 push = input().StickPosition(engine::Stick::Right);
    if (push.Magnitude() < kStickRest) return;
    const auto width = static_cast<float>(input().ScreenWidth());
    const auto height = static_cast<float>(input().ScreenHeight());
    screenPosition += push * (speed * height * time().unscaledDeltaTime);
    screenPosition = {std::clamp(screenPosition.x, 0.0f, width), std::clamp(screenPosition.y, 0.0f, height)};
    if (mark) mark->SetEnabled(true);
    Follow();
}

void PadCursor::Follow() {
    const engine::Camera* camera = engine::Camera::Main(scene());
    if (!camera) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
    gameObject().SetPosition({world.x, world.y, 0.0f});
}

}  // namespace linedefence
