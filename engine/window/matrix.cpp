/*
 * Builds column-major 4x4 and 3x3 matrices for placing objects, turning normals and projecting
 * camera space or pixels. Each builder starts from a default matrix, which is the identity, and
 * overwrites just the entries that differ. Rotations go through RotatedAxes, whose three vectors
 * become columns; callers that need both a model and a normal matrix can compute the axes once and
 * pass them to both overloads. Divisions go through SafeInverse, so a zero size or depth range
 * gives zeros, not infinities.
 */
#include "engine/window/matrix.h"

#include <cmath>

namespace engine::window {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// Magnitudes up to 1e-8 give 0 instead of a huge or infinite quotient.
float SafeInverse(float value) { return std::fabs(value) > 1e-8f ? 1.0f / value : 0.0f; }

}  // namespace

// The product applies `o` first and this matrix second: entry (row, column) is this row dotted
// with that column of `o`.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, column);
            result.at(row, column) = sum;
        }
    }
    return result;
}

// Affine matrices leave w at 1, so the division changes nothing; under Perspective w is the depth.
// A w near zero yields the origin.
Vector3 Mat4::TransformPoint(Vector3 p) const {
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    const float inverseW = SafeInverse(w);
    return {x * inverseW, y * inverseW, z * inverseW};
}

Mat4 Mat4::Translation(Vector3 offset) {
    Mat4 result;
    result.at(0, 3) = offset.x;
    result.at(1, 3) = offset.y;
    result.at(2, 3) = offset.z;
    return result;
}

// Expects a unit quaternion, since nothing is normalized here. A quarter turn about z (z = w =
// 0.7071) gives zz = wz = 0.5, so the x axis becomes (0, 1, 0).
std::array<Vector3, 3> RotatedAxes(const Quaternion& q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {Vector3{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy)},
            Vector3{2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx)},
            Vector3{2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy)}};
}

Mat4 Mat4::Rotation(const Quaternion& rotation) {
    Mat4 result;
    const std::array<Vector3, 3> axes = RotatedAxes(rotation);
    for (int column = 0; column < 3; ++column) {
        result.at(0, column) = axes[column].x;
        result.at(1, column) = axes[column].y;
        result.at(2, column) = axes[column].z;
    }
    return result;
}

Mat4 Mat4::Scale(Vector3 scale) {
    Mat4 result;
    result.at(0, 0) = scale.x;
    result.at(1, 1) = scale.y;
    result.at(2, 2) = scale.z;
    return result;
}

Mat4 Mat4::TRS(Vector3 position, const Quaternion& rotation, Vector3 scale) {
    return TRS(position, RotatedAxes(rotation), scale);
}

// Equals Translation * Rotation * Scale without the two products: each axis column is stretched by
// its own scale. With no rotation, scale x 2 and position x 5, a point at x = 1 lands at 7.
Mat4 Mat4::TRS(Vector3 position, const std::array<Vector3, 3>& axes, Vector3 scale) {
    Mat4 result;
    const float scales[3] = {scale.x, scale.y, scale.z};
    for (int column = 0; column < 3; ++column) {
        result.at(0, column) = axes[column].x * scales[column];
        result.at(1, column) = axes[column].y * scales[column];
        result.at(2, column) = axes[column].z * scales[column];
    }
    result.at(0, 3) = position.x;
    result.at(1, 3) = position.y;
    result.at(2, 3) = position.z;
    return result;
}

Mat4 Mat4::Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip) {
    Mat4 result;
    result.at(0, 0) = SafeInverse(halfWidth);
    result.at(1, 1) = SafeInverse(halfHeight);
    const float depth = SafeInverse(farClip - nearClip);
    // With near 1 and far 3, this row is z - 2, which sends 1 to -1 and 3 to 1.
    result.at(2, 2) = 2.0f * depth;
    result.at(2, 3) = -(farClip + nearClip) * depth;
    return result;
}

Mat4 Mat4::Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    Mat4 result;
    // Half the angle sets the zoom: 90 degrees gives 1 / tan(45) = 1, and a narrower angle gives
    // more.
    const float focal = SafeInverse(std::tan(verticalFovDegrees * 0.5f * kDegreesToRadians));
    const float depth = SafeInverse(farClip - nearClip);
    result.at(0, 0) = focal * SafeInverse(aspect);
    result.at(1, 1) = focal;
    result.at(2, 2) = (farClip + nearClip) * depth;
    result.at(2, 3) = -2.0f * farClip * nearClip * depth;
    // Copies z into w, so the later division by w shrinks distant things. With near 1 and far 3,
    // depth is (2z - 3) / z: -1 at z = 1 and 1 at z = 3.
    result.at(3, 2) = 1.0f;
    result.at(3, 3) = 0.0f;
    return result;
}

Mat4 Mat4::PixelSpace(int width, int height) {
    Mat4 result;
    result.at(0, 0) = 2.0f * SafeInverse(static_cast<float>(width));
    result.at(1, 1) = 2.0f * SafeInverse(static_cast<float>(height));
    // At width 800, x = 0 maps to -1, 400 to 0 and 800 to 1.
    result.at(0, 3) = -1.0f;
    result.at(1, 3) = -1.0f;
    return result;
}

Mat3 Mat3::NormalMatrix(const Quaternion& rotation, Vector3 scale) {
    return NormalMatrix(RotatedAxes(rotation), scale);
}

// Normals need the inverse scale to stay perpendicular to a stretched surface: with scale (2, 1,
// 1), normal (1, 1, 0) becomes (0.5, 1, 0). The results are not unit length, so the reader must
// normalize them.
Mat3 Mat3::NormalMatrix(const std::array<Vector3, 3>& axes, Vector3 scale) {
    Mat3 result;
    const float inverses[3] = {SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)};
    for (std::size_t column = 0; column < 3; ++column) {
        result.m[column * 3 + 0] = axes[column].x * inverses[column];
        result.m[column * 3 + 1] = axes[column].y * inverses[column];
        result.m[column * 3 + 2] = axes[column].z * inverses[column];
    }
    return result;
}

}  // namespace engine::window
