/*
 * Provides value arithmetic on a pair of floats, with the compound operators built on the binary
 * ones so that each formula stands once. Functions that take a square root, directly or through
 * Magnitude, are not constexpr; the rest are.
 */
#pragma once

#include <cmath>

namespace common {

// A 2D vector of single-precision floats.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor must not be zero; Normalized tests the length before it divides.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Compares exactly, with no tolerance, so results of different calculations may differ in the
    // last bit.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared: (3, 4) gives 25, to be held against a
    // squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }

    // The unit vector in this direction; the zero vector when the length is 0.00001 or less.
    Vector2 Normalized() const {
        const float length = Magnitude();
        return length > 1e-5f ? *this / length : Vector2{};
    }

    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace common
