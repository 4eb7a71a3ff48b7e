#pragma once

#include "engine/core/component.h"

namespace sniper {

class BulletControl;

// A background layer: still until the bullet is fired, then it moves along its own x by `velocity`
// every physics step until the attempt is over. The shot is the first press, whether or not its
// frame has a physics step.
class scrollingOffset : public engine::Component {
public:
    float velocity = 0.0f;  // distance per physics step, not scaled by the step period

    void OnCreate() override;
    void OnStep() override;
    void OnFrame() override;

private:
    bool started = false;
    engine::Ref<BulletControl> bullet;
};

}  // namespace sniper
