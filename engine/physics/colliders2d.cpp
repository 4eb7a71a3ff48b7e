/*
 * Keeps the geometry of the 2D colliders and hands it to a ShapeSink2D when shapes are built.
 * Setters store the new value before calling Rebuild, so that building reads the new geometry.
 */
#include "engine/physics/colliders2d.h"

#include <cmath>

#include "engine/physics/shape_sink2d.h"

namespace engine {

namespace {

// Consecutive points closer than this make no edge of their own.
constexpr float kSmallestEdge = 2.0f * b2_linearSlop;

}  // namespace

void BoxCollider2D::SetSize(Vector2 size) {
    // A negative size counts as its magnitude: (-2, 3) becomes (2, 3).
    size_ = {std::abs(size.x), std::abs(size.y)};
    Rebuild();
}

void BoxCollider2D::BuildShapes(ShapeSink2D& sink) const { sink.Box({}, size_); }

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::abs(radius);
    Rebuild();
}

void CircleCollider2D::BuildShapes(ShapeSink2D& sink) const { sink.Circle({}, radius_); }

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(const std::vector<Vector2>& points) {
    points_ = points;
    Rebuild();
}

void EdgeCollider2D::BuildShapes(ShapeSink2D& sink) const {
    if (points_.empty()) return;
    Vector2 from = points_.front();
    for (std::size_t i = 1; i < points_.size(); ++i) {
        // `from` stays put when a point is skipped, so short steps add up: with points at 0, 0.6
        // and 1.2 times the limit, one edge joins the first to the third.
        if (Vector2::Distance(from, points_[i]) < kSmallestEdge) continue;
        sink.Edge(from, points_[i]);
        from = points_[i];
    }
}

PolygonCollider2D::PolygonCollider2D()
    : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::SetPoints(const std::vector<Vector2>& points) {
    points_ = points;
    Rebuild();
}

void PolygonCollider2D::BuildShapes(ShapeSink2D& sink) const { sink.Polygon(points_); }

}  // namespace engine
