#pragma once

#include "engine/core/component.h"

namespace cricket {

// The pitch: a ball bouncing on it raises a puff of dust, nothing more.
class pitchScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> ballhitEffect;

    void OnTriggerEnter3D(const engine::Collider3D& other) override;
};

}  // namespace cricket
