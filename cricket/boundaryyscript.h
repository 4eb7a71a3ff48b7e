#pragma once

#include "cricket/time_manager.h"
#include "engine/core/component.h"

namespace cricket {

// The boundary: a ball that reaches it scores "4" in slow motion.
class boundaryyscript : public engine::Component {
public:
    engine::Ref<TimeManager> TM;
    engine::Ref<engine::GameObject> ballhitEffect;

    void OnTriggerEnter3D(const engine::Collider3D& other) override;
};

}  // namespace cricket
