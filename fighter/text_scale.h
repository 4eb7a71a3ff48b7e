#pragma once

#include "common/vector2.h"
#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace fighter {

// Draws a text, and the backing behind it, at the text's local scale: the interface lays a widget
// out by its size alone, so this sets the sizes from the scale each frame, before drawing. The
// backing shows only while there is a text to back.
class TextScale : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    float fontSize = 0.0f;  // at scale 1
    common::Vector2 size;   // at scale 1
    engine::Ref<engine::Image> backing;
    common::Vector2 backingSize;  // at scale 1

    void OnLateFrame() override;
};

}  // namespace fighter
