#pragma once

#include "engine/core/component.h"

namespace duels::gangster {

// Two cars crossing the street in opposite directions; a car past its end of the road comes back
// in at the other end.
class CarMove : public engine::Component {
public:
    engine::Ref<engine::GameObject> leftCar;   // drives towards -x
    engine::Ref<engine::GameObject> rightCar;  // drives towards +x
    engine::Vector2 initialPos;                // only x is read: the left end of the road
    engine::Vector2 finalPos;                  // only x is read: the right end of the road
    float speed = 0.0f;                        // units per second

    void OnFrame() override;
};

}  // namespace duels::gangster
