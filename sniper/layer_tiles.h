#pragma once

#include "engine/core/component.h"

namespace sniper {

// Keeps the tiles of a background layer (its children) around the camera: a tile that falls more
// than half a `span` behind the camera moves a whole span forward, so a few tiles cover the view
// however long the layer scrolls.
class LayerTiles : public engine::Component {
public:
    engine::Ref<engine::GameObject> view;  // the camera
    float span = 0.0f;                     // the tiles' spacing times their number

    void OnLateFrame() override;
};

}  // namespace sniper
