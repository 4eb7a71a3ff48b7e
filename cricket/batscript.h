#pragma once

#include "cricket/time_manager.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody3d.h"

namespace cricket {

// The bat, carried through the ball's path by the batsman's swing. A ball that enters it, swinging
// or not, is struck away along the line from the bat through the ball, and lifted.
class batscript : public engine::Component {
public:
    engine::Ref<engine::GameObject> ballhitEffect;
    engine::Ref<TimeManager> TM;  // the bat does not slow time
    int strikeForce = 3;

    void OnTriggerEnter3D(const engine::Collider3D& other) override;

private:
    void Strike(engine::Rigidbody3D& ball) const;
};

}  // namespace cricket
