/*
 * Gathers from a camera and its object what drawing a frame needs: the position, the axes and the
 * combined view and projection matrix. PixelSizeAt then works from the stored values alone.
 */
#include "engine/window/camera_view.h"

#include <algorithm>
#include <cmath>

#include "engine/components/camera.h"
#include "engine/core/game_object.h"

namespace engine::window {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// Undoes the camera's placement: the rightmost matrix acts first and moves the eye to the origin,
// then the rotation is reversed.
Mat4 ViewMatrix(Vector3 eye, const Quaternion& rotation) {
    return Mat4::Rotation(rotation.Inverse()) * Mat4::Translation(-eye);
}

}  // namespace

float CameraView::PixelSizeAt(Vector3 world) const {
    // The world height the screen covers, which in perspective grows with depth. An orthographic
    // size of 5 on 720 pixels gives 10 / 720, about 0.014. The least depth of 0.01 keeps the size
    // positive for points behind the eye.
    const float viewHeight =
        orthographic ? 2.0f * orthographicSize
                     : 2.0f * tanHalfFov * std::max(Vector3::Dot(world - position, forward), 0.01f);
    return viewHeight / static_cast<float>(std::max(screenHeight, 1));
}

CameraView MakeCameraView(const Camera& camera, int screenWidth, int screenHeight) {
    const GameObject& object = camera.gameObject();
    const Quaternion rotation = object.rotation();
    const float aspect =
        static_cast<float>(std::max(screenWidth, 1)) / static_cast<float>(std::max(screenHeight, 1));
    // Raises a near plane of zero, which a perspective projection cannot use.
    const float nearClip = std::max(camera.nearClip, 1e-3f);
    const float farClip = std::max(camera.farClip, nearClip + 1e-3f);

    CameraView view;
    view.position = object.position();
    view.right = rotation * Vector3::Right();
    view.up = rotation * Vector3::Up();
    view.forward = rotation * Vector3::Forward();
    view.orthographic = camera.orthographic;
    view.orthographicSize = camera.orthographicSize;
    view.tanHalfFov = std::tan(camera.fieldOfView * 0.5f * kDegreesToRadians);
    view.screenHeight = screenHeight;
    const Mat4 projection =
        camera.orthographic
            ? Mat4::Orthographic(camera.orthographicSize * aspect, camera.orthographicSize, nearClip, farClip)
            : Mat4::Perspective(camera.fieldOfView, aspect, nearClip, farClip);
    view.viewProjection = projection * ViewMatrix(view.position, rotation);
    return view;
}

}  // namespace engine::window
