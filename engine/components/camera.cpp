/*
 * Chooses a scene's main camera and converts points between screen and world. Both conversions go
 * through coordinates from -1 to 1 across the screen, with 0 in its middle, and through the
 * camera's local space, where z is the depth. The screen's size is read at each call, so results
 * follow a change of size.
 */
#include "engine/components/camera.h"

#include <cmath>

#include "engine/core/engine.h"

namespace engine {

// Of the enabled cameras (a scene has one or two), the first made.
Camera* Camera::Main(const Scene& scene) {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    auto earlier = [](const Camera* a, const Camera* b) {
        return !b || Scene::CreatedBefore(a->gameObject(), b->gameObject());
    };
    // The order of this list does not matter, as creation order decides. A tagged camera wins even
    // if made later; without an enabled camera the result is null.
    for (Camera* camera : scene.Enabled<Camera>()) {
        if (camera->gameObject().CompareTag("MainCamera") && earlier(camera, tagged)) tagged = camera;
        if (earlier(camera, first)) first = camera;
    }
    return tagged ? tagged : first;
}

float Camera::Aspect() const {
    const Input& in = input();
    return static_cast<float>(in.ScreenWidth()) / static_cast<float>(in.ScreenHeight());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Input& in = input();
    // On a screen 1920 wide, x = 1440 gives 0.5, halfway from the middle to the right edge.
    const float nx = screen.x / static_cast<float>(in.ScreenWidth()) * 2.0f - 1.0f;
    const float ny = screen.y / static_cast<float>(in.ScreenHeight()) * 2.0f - 1.0f;
    const Vector3 eye = gameObject().position();
    const Quaternion turn = gameObject().rotation();
    if (orthographic) {
        const Vector3 local{nx * orthographicSize * Aspect(), ny * orthographicSize, screen.z};
        return eye + turn * local;
    }
    // Half the view's height grows with depth: at 60 degrees and depth 10 it is about 5.77. The
    // small factor turns degrees into radians.
    const float halfHeight = std::tan(fieldOfView * 0.5f * 0.017453292f) * screen.z;
    const Vector3 local{nx * halfHeight * Aspect(), ny * halfHeight, screen.z};
    return eye + turn * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Input& in = input();
    const Vector3 local = gameObject().rotation().Inverse() * (world - gameObject().position());
    float nx = 0.0f;
    float ny = 0.0f;
    if (orthographic) {
        nx = local.x / (orthographicSize * Aspect());
        ny = local.y / orthographicSize;
    } else {
        const float halfHeight = std::tan(fieldOfView * 0.5f * 0.017453292f) * local.z;
        // A point level with the camera or behind it has no place in the view; it comes out at the
        // middle of the screen, and its depth of zero or less tells it apart.
        if (halfHeight > 0.0f) {
            nx = local.x / (halfHeight * Aspect());
            ny = local.y / halfHeight;
        }
    }
    return {(nx + 1.0f) * 0.5f * static_cast<float>(in.ScreenWidth()),
            (ny + 1.0f) * 0.5f * static_cast<float>(in.ScreenHeight()), local.z};
}

}  // namespace engine
