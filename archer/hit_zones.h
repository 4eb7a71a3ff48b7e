#pragma once

#include "engine/core/component.h"
#include "engine/physics/collision2d.h"

namespace archer {

class HealthSystem;

// The head's collider: an arrow of either side touching it costs the head damage.
class HeadColl : public engine::Component {
public:
    engine::Ref<HealthSystem> heath;

    void OnCreate() override;
    void OnCollisionBegin2D(const engine::Collision2D& collision) override;
};

// The body's collider: an arrow of either side touching it costs the body damage.
class BodyColl : public engine::Component {
public:
    engine::Ref<HealthSystem> heath;

    void OnCreate() override;
    void OnCollisionBegin2D(const engine::Collision2D& collision) override;
};

// How long an arrow that has struck an archer stays stuck in it.
inline constexpr float kStuckArrowSeconds = 3.0f;

}  // namespace archer
