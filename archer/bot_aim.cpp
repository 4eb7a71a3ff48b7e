#include "archer/bot_aim.h"

#include <cmath>

namespace archer::bot {

namespace {

// The smooth arc's lower solution: the launch angle's tangent, or nothing out of reach.
std::optional<float> LowArcSlope(float gravity, float dx, float dy, float speed) {
    const float v2 = speed * speed;
    const float reach = v2 * v2 - gravity * (gravity * dx * dx + 2.0f * dy * v2);
    if (reach < 0.0f || dx <= 0.0f) return std::nullopt;
    return (v2 - std::sqrt(reach)) / (gravity * dx);
}

}  // namespace

// Stepped flight drops by gravity × step × t / 2 more than the smooth arc by the time t it takes
// to get there; aiming that much higher (twice, as t depends on the aim) makes up for it.
std::optional<Vector2> LaunchVelocity(const Flight& flight, Vector2 from, Vector2 to, float speed) {
    const float side = to.x >= from.x ? 1.0f : -1.0f;
    const float dx = std::abs(to.x - from.x);
    float dy = to.y - from.y;
    std::optional<Vector2> velocity;
    for (int pass = 0; pass < 3; ++pass) {
        const std::optional<float> slope = LowArcSlope(flight.gravity, dx, dy, speed);
        if (!slope) return std::nullopt;
        const float cosine = 1.0f / std::sqrt(1.0f + *slope * *slope);
        velocity = Vector2{side * speed * cosine, speed * cosine * *slope};
        const float flightTime = dx / (speed * cosine);
        dy = to.y - from.y + flight.gravity * flight.step * flightTime / 2.0f;
    }
    return velocity;
}

// After n steps of period h: x = x0 + vx n h and y = y0 + vy n h - g h² n (n + 1) / 2.
std::optional<float> HeightAt(const Flight& flight, Vector2 from, Vector2 velocity, float x) {
    if (velocity.x == 0.0f) return std::nullopt;
    const float t = (x - from.x) / velocity.x;
    if (t < 0.0f) return std::nullopt;
    const float n = t / flight.step;
    return from.y + velocity.y * t - flight.gravity * flight.step * flight.step * n * (n + 1.0f) / 2.0f;
}

}  // namespace archer::bot
