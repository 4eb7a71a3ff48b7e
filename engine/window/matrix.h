#pragma once

#include <array>

#include "common/quaternion.h"
#include "common/vector3.h"

namespace engine::window {

using common::Quaternion;
using common::Vector3;

// The axes x, y and z turned by a rotation: the columns of its matrix.
std::array<Vector3, 3> RotatedAxes(const Quaternion& rotation);

// A 4x4 matrix in column-major order, as OpenGL takes it: m[column * 4 + row].
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }

    Mat4 operator*(const Mat4& o) const;
    // The point transformed, divided by w.
    Vector3 TransformPoint(Vector3 point) const;

    static Mat4 Translation(Vector3 offset);
    static Mat4 Rotation(const Quaternion& rotation);
    static Mat4 Scale(Vector3 scale);
    // Position, rotation and scale, applied scale first; the rotation also as its turned axes.
    static Mat4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale);
    static Mat4 TRS(Vector3 position, const std::array<Vector3, 3>& axes, Vector3 scale);

    // Projections of camera space (x right, y up, z forward into the screen) onto the screen. Depth
    // runs from -1 at the near plane to 1 at the far plane.
    static Mat4 Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip);
    static Mat4 Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);
    // Screen pixels with the origin at the bottom-left corner.
    static Mat4 PixelSpace(int width, int height);
};

// The upper 3x3 part, column-major, for normals.
struct Mat3 {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float* data() const { return m.data(); }

    // What turns an object's normals into world space: its rotation with the inverse of its scale.
    static Mat3 NormalMatrix(const Quaternion& rotation, Vector3 scale);
    static Mat3 NormalMatrix(const std::array<Vector3, 3>& axes, Vector3 scale);
};

}  // namespace engine::window
