#pragma once

#include "engine/core/component.h"

namespace engine {

// A camera: orthographic for the 2D scenes, perspective for the 3D ones. The window draws the
// scene through the main camera; games convert pointer positions with it.
class Camera : public Component {
public:
    using Kind = ComponentKindOf<ComponentKind::Camera, Camera>;

    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The active camera on an object tagged "MainCamera", or else the first active camera.
    static Camera* Main(const Scene& scene);

    // Screen pixels (origin bottom-left) and a depth in world units in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    float Aspect() const;
};

}  // namespace engine
