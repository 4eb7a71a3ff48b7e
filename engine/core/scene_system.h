#pragma once

namespace engine {

class GameObject;

// A per-scene service that takes part in the physics step (the 2D and 3D physics worlds).
// The scene creates it on first use and destroys it after every object when the scene unloads.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Runs once per physics step, after every component's OnStep, with the step period.
    virtual void Step(float period) = 0;
    // An object's collision layer changed.
    virtual void OnLayerChanged(GameObject&) {}
};

}  // namespace engine
