#pragma once

#include "engine/core/component.h"

namespace swordarena {

// Turns its object about the vertical at a steady rate, in the game's time: the sword whirls round
// the character.
class Whirl : public engine::Component {
public:
    float degreesPerSecond = 270.0f;

    void OnFrame() override;
};

}  // namespace swordarena
