#pragma once

#include "common/vector2.h"
#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace fighter {

// Draws a text at its object's local scale: the interface lays a text out by its size and font
// size alone, so this sets them from the scale each frame, before drawing.
class TextScale : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    float fontSize = 0.0f;  // at scale 1
    common::Vector2 size;   // at scale 1

    void OnLateFrame() override;
};

}  // namespace fighter
