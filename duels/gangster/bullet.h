#pragma once

#include "engine/core/component.h"

namespace duels::gangster {

// A bullet of a gun's pool: it travels a fixed distance each physics step and is never destroyed;
// it flies on until its gun fires it again.
class Bullet : public engine::Component {
public:
    engine::Vector3 direction;  // the travel per physics step before scaling; z is 0
    float speed = 0.0f;         // the scale, set by the gun

    void OnStep() override;
};

}  // namespace duels::gangster
