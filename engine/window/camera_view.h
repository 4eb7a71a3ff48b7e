#pragma once

#include "engine/window/matrix.h"

namespace engine {
class Camera;
}

namespace engine::window {

// What drawing needs of the main camera for one frame: the world-to-screen transform and the
// camera's axes, for shapes that face the viewer (particles, world texts).
struct CameraView {
    Mat4 viewProjection;
    Vector3 position;
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    Vector3 forward{0, 0, 1};
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float tanHalfFov = 0.577f;
    int screenHeight = 720;

    // The size of one screen pixel, in world units, at a point in the world.
    float PixelSizeAt(Vector3 world) const;
};

CameraView MakeCameraView(const Camera& camera, int screenWidth, int screenHeight);

}  // namespace engine::window
