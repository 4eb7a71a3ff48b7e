/*
 * Builds rotations from angles, combines and applies them, and reads the angles back. Euler and
 * AngleAxis both go through AboutAxis, which computes in double and narrows to float last;
 * EulerAngles reverses Euler by way of rotation matrix entries. Products are not renormalised, so
 * rounding error can build up over a long chain, while Lerp and Angle normalise for themselves.
 */
#include "common/quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace common {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Wraps an angle in degrees into [0, 360).
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 is still -90 here and becomes 270.
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    // A tiny negative angle such as -1e-9 ends up just below 360 in double and rounds to 360.0f,
    // which is outside the range, so it becomes 0.
    return result >= 360.0f ? 0.0f : result + 0.0f;  // + 0.0f turns -0 into 0
}

// The axis must have unit length for the result to be a unit quaternion. Half the angle is stored:
// 90 degrees about z gives z = w = 0.7071.
Quaternion AboutAxis(double radians, double ax, double ay, double az) {
    const double s = std::sin(radians / 2.0);
    return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
            static_cast<float>(std::cos(radians / 2.0))};
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const Quaternion qx = AboutAxis(xDegrees * kDegToRad, 1, 0, 0);
    const Quaternion qy = AboutAxis(yDegrees * kDegToRad, 0, 1, 0);
    const Quaternion qz = AboutAxis(zDegrees * kDegToRad, 0, 0, 1);
    // The rightmost factor acts first. EulerAngles is derived from this exact order, so the two
    // must change together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    return AboutAxis(degrees * kDegToRad, n.x, n.y, n.z);
}

Vector3 Quaternion::EulerAngles() const {
    const double qx = x, qy = y, qz = z, qw = w;
    // Matrix entries, row then column. With this rotation order m12 is -sin x, m02 and m22 are sin
    // y and cos y times cos x, and m10 and m11 are sin z and cos z times cos x.
    const double m00 = 1 - 2 * (qy * qy + qz * qz);
    const double m02 = 2 * (qx * qz + qw * qy);
    const double m10 = 2 * (qx * qy + qw * qz);
    const double m11 = 1 - 2 * (qx * qx + qz * qz);
    const double m12 = 2 * (qy * qz - qw * qx);
    const double m20 = 2 * (qx * qz - qw * qy);
    const double m22 = 1 - 2 * (qx * qx + qy * qy);

    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const double sinX = std::clamp(-m12, -1.0, 1.0);
    const double angleX = std::asin(sinX);
    double angleY = 0.0;
    double angleZ = 0.0;
    if (std::abs(sinX) < 0.9999999) {
        angleY = std::atan2(m02, m22);
        angleZ = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z is taken as 0.
        angleY = std::atan2(-m20, m00);
    }
    return {WrapDegrees(angleX * kRadToDeg), WrapDegrees(angleY * kRadToDeg),
            WrapDegrees(angleZ * kRadToDeg)};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12f) return Identity();
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    // For a unit quaternion this equals q * v * inverse(q), using two cross products instead of
    // two full quaternion products.
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation, so b is negated when it lies in the opposite half.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float s = 1.0f - t;
    return Quaternion{s * a.x + t * sign * b.x, s * a.y + t * sign * b.y, s * a.z + t * sign * b.z,
                      s * a.w + t * sign * b.w}
        .Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as one rotation, which keeps the angle within 0..180; the
    // upper limit keeps a rounded dot product inside the domain of acos.
    const float dot = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return static_cast<float>(2.0 * std::acos(dot) * kRadToDeg);
}

}  // namespace common
