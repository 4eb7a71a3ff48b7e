#pragma once

#include "engine/components/camera.h"
#include "engine/core/component.h"

namespace fighter {

// Keeps a circle of `viewRadius` around the world origin in view at any aspect: the shorter side of
// the screen spans its diameter.
class ArenaCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> view;
    float viewRadius = 7.5f;

    void OnStart() override { Fit(); }
    void OnFrame() override { Fit(); }

private:
    void Fit();
};

}  // namespace fighter
