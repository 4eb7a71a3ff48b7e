#pragma once

#include "engine/component.h"

namespace swordarena {

// Keeps its object on the arena's floor, inside the fence: at most `halfSize` from the middle
// along x and along z.
class KeepInArena : public engine::Component {
public:
    float halfSize = 50.0f;

    void OnLateFrame() override;
};

}  // namespace swordarena
