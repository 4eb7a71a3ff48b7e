#pragma once

#include "engine/core/component.h"

namespace swordarena {

// The walking character: the movement axes "Horizontal" and "Vertical" move it across the arena,
// along x and z, at `Speed` units per second.
class Player : public engine::Component {
public:
    float Speed = 10.0f;

    void OnFrame() override;

private:
    engine::Vector3 m_moveDir;  // the current input direction; its y stays 0
};

}  // namespace swordarena
