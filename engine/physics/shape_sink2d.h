#pragma once

// Turns a collider's local geometry into Box2D fixtures on the body it belongs to; for the physics
// layer's own sources.

#include <span>
#include <vector>

#include "engine/physics/box2d_math.h"

namespace engine {

class GameObject;

class ShapeSink2D {
public:
    // `fixture` gives the material; its shape is set for each fixture made.
    ShapeSink2D(b2Body& body, const GameObject& object, common::Vector2 offset, b2FixtureDef fixture,
                std::vector<b2Fixture*>& out);

    void Box(common::Vector2 center, common::Vector2 size);
    void Circle(common::Vector2 center, float radius);
    void Edge(common::Vector2 from, common::Vector2 to);
    // The convex hull of the points.
    void Polygon(std::span<const common::Vector2> points);

private:
    // From the object's local space (before the offset) to the body's frame.
    b2Vec2 ToBody(common::Vector2 local) const;
    void AddConvex(std::span<const b2Vec2> bodyPoints);
    void Add(const b2Shape& shape);

    b2Body* body_;
    const GameObject* object_;
    common::Vector2 offset_;
    b2FixtureDef fixture_;
    std::vector<b2Fixture*>* out_;
    float radiusScale_;
};

}  // namespace engine
