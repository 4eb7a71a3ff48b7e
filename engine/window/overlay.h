#pragma once

#include "engine/window/font_atlas.h"
#include "engine/window/shape_batch.h"

namespace engine::window {

// Something the window draws over every scene's interface, in screen pixels (origin bottom-left).
class Overlay {
public:
    virtual ~Overlay() = default;
    virtual void Paint(ShapeBatch& batch, const FontAtlas& atlas, int screenWidth, int screenHeight) = 0;
};

}  // namespace engine::window
