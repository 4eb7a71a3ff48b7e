#pragma once

#include "engine/core/component.h"

namespace duels::boxing {

// A trigger that bursts blood: whatever enters it gets a clone of the particle template at the
// trigger's own place, gone after two seconds.
class bloodEffect : public engine::Component {
public:
    engine::Ref<engine::GameObject> bloodPrefab;  // a particle-system template

    void OnTriggerEnter2D(const engine::Collider2D& other) override;
};

}  // namespace duels::boxing
