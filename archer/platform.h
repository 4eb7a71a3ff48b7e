#pragma once

#include "engine/core/component.h"
#include "engine/physics/collision2d.h"

namespace archer {

// A platform that rises along its own up axis while the archer stands on it, and stays where it
// stopped; it never comes back down.
class PlatformMovement : public engine::Component {
public:
    float speed = 0.0f;
    bool move = false;

    void OnStep() override;

private:
    void PlatfromGoUP();
};

// The sensor on top of the rising platform: it starts the platform when the archer lands on it
// and stops it when the archer leaves.
class PlatformCollCheck : public engine::Component {
public:
    engine::Ref<PlatformMovement> platform;

    void OnCreate() override;
    void OnCollisionBegin2D(const engine::Collision2D& collision) override;
    void OnCollisionEnd2D(const engine::Collision2D& collision) override;
};

}  // namespace archer
