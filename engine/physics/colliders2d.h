#pragma once

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

// A box, centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void BuildShapes(ShapeSink2D& sink) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

// A circle, centred on the offset.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ShapeSink2D& sink) const override;

private:
    float radius_ = 0.5f;
};

// An open line through points, solid on both sides. Points closer than the physics' tolerance to the
// one before are skipped; fewer than two points make no shape.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();

    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(const std::vector<Vector2>& points);

protected:
    void BuildShapes(ShapeSink2D& sink) const override;

private:
    std::vector<Vector2> points_;
};

// The convex hull of its points (a concave outline is filled out to its hull).
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(const std::vector<Vector2>& points);

protected:
    void BuildShapes(ShapeSink2D& sink) const override;

private:
    std::vector<Vector2> points_;
};

}  // namespace engine
