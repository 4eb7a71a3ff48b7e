/*
 * Multiplies the sizes kept for scale 1 by the object's local scale, so the scaling never builds
 * up from frame to frame.
 */
#include "fighter/text_scale.h"

#include "engine/core/game_object.h"

namespace fighter {

void TextScale::OnLateFrame() {
    const common::Vector3 scale = gameObject().localScale();
    text->fontSize = fontSize * scale.y;
    text->size = {size.x * scale.x, size.y * scale.y};
    // The backing is optional.
    if (!backing) return;
    backing->size = {backingSize.x * scale.x, backingSize.y * scale.y};
    backing->SetEnabled(!text->text.empty());
}

}  // namespace fighter
