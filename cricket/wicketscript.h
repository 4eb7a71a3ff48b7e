#pragma once

#include "cricket/time_manager.h"
#include "engine/core/component.h"

namespace cricket {

// The wicket: a ball that hits it shakes the stumps and shows "4" in slow motion.
class wicketscript : public engine::Component {
public:
    engine::Ref<TimeManager> TM;
    engine::Ref<engine::GameObject> ballhitEffect;

    void OnTriggerEnter3D(const engine::Collider3D& other) override;
};

}  // namespace cricket
