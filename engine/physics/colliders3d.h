#pragma once

#include "engine/physics/collider3d.h"

namespace engine {

// A box, centred on the centre.
class BoxCollider3D : public Collider3D {
public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    float Volume() const override;

private:
    Vector3 size_ = Vector3::One();
};

// A sphere, centred on the centre; scaled by the largest axis of the object's scale.
class SphereCollider3D : public Collider3D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    float Volume() const override;

private:
    float radius_ = 0.5f;
};

enum class Axis { X, Y, Z };

// A capsule along an axis of the object: `height` is its whole length, the end caps included.
class CapsuleCollider3D : public Collider3D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    Axis direction() const { return direction_; }
    void SetDirection(Axis direction);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    float Volume() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace engine
