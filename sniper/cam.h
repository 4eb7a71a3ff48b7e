#pragma once

#include "engine/core/component.h"

namespace sniper {

// The camera follower: every physics step it goes beside the bullet, either along x at a fixed height
// or along y at x 0.
class cam : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;  // the bullet
    bool yConstant = false;                  // follow along x at the fixed height `yoff`
    float xoff = 0.0f;
    float yoff = 0.0f;  // the fixed height, or the offset below the bullet

    void OnStep() override;
};

}  // namespace sniper
