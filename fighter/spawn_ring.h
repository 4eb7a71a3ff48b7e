#pragma once

#include "engine/components/camera.h"
#include "engine/core/component.h"

namespace fighter {

class Spawner;

// Keeps the ring the spawner releases enemies on just outside the camera's view, at any aspect:
// its radius is the distance from the world origin to a corner of the view, and `margin` more, so
// that every enemy, trail and all, flies in from beyond the screen's edge.
class SpawnRing : public engine::Component {
public:
    engine::Ref<engine::Camera> view;
    engine::Ref<Spawner> spawner;
    float margin = 1.0f;  // world units beyond the corners

    void OnStart() override { Fit(); }
    void OnFrame() override { Fit(); }

private:
    void Fit();
};

}  // namespace fighter
