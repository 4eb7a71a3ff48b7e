#pragma once

#include "engine/core/component.h"

namespace swordarena {

// Keeps its object on the arena's floor: inside the fence, at most `halfSize` from the middle along
// x and along z, and out of the pillar, at least `pillarRadius` from its middle.
class KeepInArena : public engine::Component {
public:
    float halfSize = 50.0f;
    engine::Ref<engine::GameObject> pillar;
    float pillarRadius = 1.5f;

    void OnLateFrame() override;

private:
    engine::Vector3 OutOfThePillar(engine::Vector3 at) const;
};

}  // namespace swordarena
