/*
 * Carries a collider's outlines from its object's local space through the world into the body's
 * frame and creates the Box2D fixtures there. Boxes and polygons share one convex hull step, so
 * their points may come in either winding; circles and edges go straight to fixture creation.
 * Outlines too small to make a shape add nothing. The sink keeps pointers to the body, the object
 * and the output list, so all three must outlive it.
 */
#include "engine/physics/shape_sink2d.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

namespace {

// Compared with a cross product, which is twice the triangle's area; a corner at or below it is
// dropped from the hull.
constexpr float kMinTriangleArea = 1e-5f;

float Cross(b2Vec2 origin, b2Vec2 a, b2Vec2 b) { return b2Cross(a - origin, b - origin); }

// Andrew's monotone chain: the counter-clockwise hull without repeated or collinear points.
std::vector<b2Vec2> ConvexHull(std::span<const b2Vec2> points) {
    std::vector<b2Vec2> sorted;
    sorted.assign(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(),
              [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const float weld = b2_linearSlop * b2_linearSlop;
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [weld](b2Vec2 a, b2Vec2 b) { return b2DistanceSquared(a, b) < weld; }),
                 sorted.end());
    if (sorted.size() < 3) return {};
    std::vector<b2Vec2> chain(2 * sorted.size());
    std::size_t count = 0;
    for (const b2Vec2& p : sorted) {
        while (count >= 2 && Cross(chain[count - 2], chain[count - 1], p) <= kMinTriangleArea) --count;
        chain[count++] = p;
    }
    // Keeps the way back from popping the finished lower chain. For the unit square that chain is
    // (0,0), (1,0), (1,1), so lower is 4; the way back adds (0,1) and (0,0) again, leaving four
    // points.
    const std::size_t lower = count + 1;
    for (std::size_t i = sorted.size() - 1; i-- > 0;) {
        while (count >= lower && Cross(chain[count - 2], chain[count - 1], sorted[i]) <= kMinTriangleArea)
            --count;
        chain[count++] = sorted[i];
    }
    --count;  // the last point repeats the first
    if (count < 3) return {};
    chain.resize(count);
    return chain;
}

}  // namespace

ShapeSink2D::ShapeSink2D(b2Body& body, const GameObject& object, common::Vector2 offset, b2FixtureDef fixture,
                         std::vector<b2Fixture*>& out)
    : body_(&body), object_(&object), offset_(offset), fixture_(fixture), out_(&out) {
    const Vector3 scale = object.lossyScale();
    // A circle has to stay a circle, so the larger axis wins: scale (2, -3) turns radius 0.5 into
    // 1.5.
    radiusScale_ = std::max(std::abs(scale.x), std::abs(scale.y));
}

b2Vec2 ShapeSink2D::ToBody(common::Vector2 local) const {
    // The offset is added before the transform, so it turns and scales with the object. The body
    // must already be in its place, as its current transform is used.
    const Vector3 world = object_->TransformPoint(Vector3(local + offset_));
    return body_->GetLocalPoint(b2Vec2(world.x, world.y));
}

void ShapeSink2D::Box(common::Vector2 center, common::Vector2 size) {
    const common::Vector2 half = size * 0.5f;
    const std::array<b2Vec2, 4> corners = {
        ToBody(center + common::Vector2(-half.x, -half.y)), ToBody(center + common::Vector2(half.x, -half.y)),
        ToBody(center + common::Vector2(half.x, half.y)), ToBody(center + common::Vector2(-half.x, half.y))};
    AddConvex(corners);
}

void ShapeSink2D::Circle(common::Vector2 center, float radius) {
    b2CircleShape circle;
    circle.m_p = ToBody(center);
    circle.m_radius = radius * radiusScale_;
    // Written as a negation so that a NaN radius is refused along with zero.
    if (!(circle.m_radius > 0.0f)) return;
    Add(circle);
}

void ShapeSink2D::Edge(common::Vector2 from, common::Vector2 to) {
    const b2Vec2 a = ToBody(from);
    const b2Vec2 b = ToBody(to);
    if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) return;
    b2EdgeShape edge;
    edge.SetTwoSided(a, b);
    Add(edge);
}

void ShapeSink2D::Polygon(std::span<const common::Vector2> points) {
    std::vector<b2Vec2> bodyPoints;
    bodyPoints.reserve(points.size());
    for (const common::Vector2& p : points) bodyPoints.push_back(ToBody(p));
    AddConvex(bodyPoints);
}

// A hull of more vertices than a Box2D polygon takes is laid as a fan of triangles.
void ShapeSink2D::AddConvex(std::span<const b2Vec2> bodyPoints) {
    const std::vector<b2Vec2> hull = ConvexHull(bodyPoints);
    if (hull.empty()) return;
    const int vertices = static_cast<int>(hull.size());
    if (vertices <= b2_maxPolygonVertices) {
        b2PolygonShape polygon;
        polygon.Set(hull.data(), vertices);
        Add(polygon);
        return;
    }
    // All triangles share hull[0], which covers a convex hull exactly: ten vertices make eight
    // triangles.
    for (int i = 1; i + 1 < vertices; ++i) {
        const std::array<b2Vec2, 3> triangle = {hull[0], hull[i], hull[i + 1]};
        b2PolygonShape polygon;
        polygon.Set(triangle.data(), 3);
        Add(polygon);
    }
}

void ShapeSink2D::Add(const b2Shape& shape) {
    // CreateFixture clones the shape, so the caller's local shape need only live through this
    // call. The body owns the fixture; the list just points to it.
    fixture_.shape = &shape;
    out_->push_back(body_->CreateFixture(&fixture_));
}

}  // namespace engine
