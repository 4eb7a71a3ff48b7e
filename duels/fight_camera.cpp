#include "duels/fight_camera.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace duels {

namespace {
constexpr float kSmallestBand = 0.2f;
}  // namespace

void FightCamera::Frame() {
    engine::Vector2 low = arenaMin;
    engine::Vector2 high = arenaMax;
    if (uprightHalfWidth > 0.0f && view->Aspect() < 1.0f) {
        const float middle = (arenaMin.x + arenaMax.x) / 2.0f;
        low.x = std::max(low.x, middle - uprightHalfWidth);
        high.x = std::min(high.x, middle + uprightHalfWidth);
    }
    for (const engine::Ref<engine::GameObject>& fighter : fighters) {
        if (!fighter) continue;
        const engine::Vector2 at = fighter->position().XY();
        low = {std::min(low.x, at.x - fighterMargin), std::min(low.y, at.y - fighterMargin)};
        high = {std::max(high.x, at.x + fighterMargin), std::max(high.y, at.y + fighterMargin)};
    }
    low.y = std::max(low.y, lowestView);
    const float band = std::max(1.0f - topBand - bottomBand, kSmallestBand);
    const float viewHeight = std::max((high.y - low.y) / band, (high.x - low.x) / view->Aspect());
    // The box rests on the bottom band; on a screen narrower than the box, the room to spare is
    // above it, where the screens hang.
    engine::Vector3 eye = gameObject().position();
    eye.x = (low.x + high.x) / 2.0f;
    eye.y = low.y - bottomBand * viewHeight + viewHeight / 2.0f;
    gameObject().SetPosition(eye);
    view->orthographicSize = viewHeight / 2.0f;
}

}  // namespace duels
