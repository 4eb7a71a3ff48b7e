#pragma once

#include "engine/core/component.h"
#include "engine/physics/rigidbody2d.h"

namespace duels::gangster {

// Holds a gun arm's body on its gunman's shoulder, as a hinge would: before every physics step,
// and once more before the frame is drawn, the arm's pivot goes back to the shoulder, and during
// the step it moves on with the gunman, while the arm turns freely. The arm's mass lies round its
// pivot, so that a torque turns it about the shoulder.
class ShoulderJoint : public engine::Component {
public:
    engine::Ref<engine::GameObject> shoulder;  // a point on the gunman's body
    engine::Ref<engine::Rigidbody2D> body;     // the gunman's body
    engine::Ref<engine::Rigidbody2D> armBody;  // the arm's own body, on this object

    void OnStep() override;
    void OnLateFrame() override;

private:
    void PutOnShoulder();
};

}  // namespace duels::gangster
