/*
 * Provides value arithmetic on three floats, along with the products and named directions that the
 * quaternion code builds on. The compound operators reuse the binary ones, and a Vector2 converts
 * into this type with z as 0. The axes fit together as Cross(Right(), Up()) == Forward().
 */
#pragma once

#include <cmath>

#include "common/vector2.h"

namespace common {

// A 3D vector of single-precision floats.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed where a Vector3 is expected; the way back is XY(),
    // which drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }

    // The unit vector in this direction; the zero vector when the length is 0.00001 or less.
    Vector3 Normalized() const {
        const float length = Magnitude();
        // The threshold keeps a tiny length from blowing rounding noise up into an arbitrary
        // direction, so callers must expect a zero vector.
        return length > 1e-5f ? *this / length : Vector3{};
    }

    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is perpendicular to both inputs and zero when they are parallel. Order matters,
    // as swapping a and b flips the sign.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Unlike Quaternion::Lerp, t is not clamped: 0.5 gives the midpoint, and 1.5 goes past b by
    // half the distance.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace common
