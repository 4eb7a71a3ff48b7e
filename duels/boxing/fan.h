#pragma once

#include "engine/core/component.h"

namespace duels::boxing {

// A fan in the crowd: it rises at a steady speed and, past the top of its bob, drops back to where
// it started. Its places are in its parent's space (the stands').
class Fan : public engine::Component {
public:
    engine::Vector2 finalPos;  // only y is read: the top of the bob
    float speed = 0.0f;        // units per second

    void OnStart() override;
    void OnFrame() override;

private:
    engine::Vector2 initialPos;
};

}  // namespace duels::boxing
