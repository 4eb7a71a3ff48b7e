#pragma once

#include "engine/core/component.h"
#include "swordarena/move_stick.h"

namespace swordarena {

// The walking character: the movement axes "Horizontal" and "Vertical" move it across the arena,
// along x and z, at `Speed` units per second; while the on-screen stick is held, the stick does.
class Player : public engine::Component {
public:
    float Speed = 10.0f;
    engine::Ref<MoveStick> stick;  // none: the axes alone

    void OnFrame() override;

private:
    engine::Vector3 m_moveDir;  // the current input direction; its y stays 0
};

}  // namespace swordarena
