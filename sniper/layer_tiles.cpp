/*
 * Shifts a tile by one span at most per late frame, in either direction, so after a long jump of
 * the camera the layer needs several frames to catch up.
 */
#include "sniper/layer_tiles.h"

#include "engine/core/game_object.h"

namespace sniper {

void LayerTiles::OnLateFrame() {
    const float centre = view->position().x;
    for (engine::GameObject* tile : gameObject().children()) {
        engine::Vector3 local = tile->localPosition();
        const float from = tile->position().x - centre;
        if (from < -span / 2.0f) {
            local.x += span;
        } else if (from > span / 2.0f) {
            local.x -= span;
        } else {
            continue;
        }
        tile->SetLocalPosition(local);
    }
}

}  // namespace sniper
