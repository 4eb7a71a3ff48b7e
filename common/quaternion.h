#pragma once

#include "common/vector3.h"

namespace common {

// A rotation as a unit quaternion (x, y, z, w).
//
// Euler angles are in degrees and follow the convention the games assume: a rotation by z about the
// z axis, then by x about the x axis, then by y about the y axis. A 2D object turns about z only.
// Euler angles read back lie in [0, 360).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);

    Vector3 EulerAngles() const;
    Quaternion Normalized() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;

    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // The angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
};

}  // namespace common
