/*
 * Makes the Bullet shapes of the box, sphere and capsule colliders and works out their volumes.
 * Lengths are stored as magnitudes before Rebuild makes the shape again. MakeShape applies the
 * object's scale without its signs, while Volume leaves the scale out.
 */
#include "engine/physics/colliders3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/bullet_math.h"

namespace engine {

namespace {

float Largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

void BoxCollider3D::SetSize(Vector3 size) {
    size_ = {std::abs(size.x), std::abs(size.y), std::abs(size.z)};
    Rebuild();
}

// Bullet keeps a box's collision margin inside it; a thin box gets a thinner margin.
std::unique_ptr<btCollisionShape> BoxCollider3D::MakeShape(Vector3 scale) const {
    const btVector3 half = ToBt(Vector3::Scale(size_, scale)).absolute() * 0.5f;
    auto box = std::make_unique<btBoxShape>(half);
    // With half extents (1, 1, 0.05) the margin is at most 0.2 * 0.05 = 0.01.
    box->setMargin(std::min(box->getMargin(), 0.2f * half[half.minAxis()]));
    return box;
}

float BoxCollider3D::Volume() const { return size_.x * size_.y * size_.z; }

void SphereCollider3D::SetRadius(float radius) {
    radius_ = std::abs(radius);
    Rebuild();
}

std::unique_ptr<btCollisionShape> SphereCollider3D::MakeShape(Vector3 scale) const {
    // A sphere cannot be stretched: radius 0.5 at scale (1, -3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(radius_ * std::max(Largest(scale.x, scale.y), std::abs(scale.z)));
}

float SphereCollider3D::Volume() const {
    return 4.0f / 3.0f * std::numbers::pi_v<float> * radius_ * radius_ * radius_;
}

void CapsuleCollider3D::SetRadius(float radius) {
    radius_ = std::abs(radius);
    Rebuild();
}

void CapsuleCollider3D::SetHeight(float height) {
    height_ = std::abs(height);
    Rebuild();
}

void CapsuleCollider3D::SetDirection(Axis direction) {
    direction_ = direction;
    Rebuild();
}

// The radius scales with the larger of the two axes across the capsule, the length with its own.
std::unique_ptr<btCollisionShape> CapsuleCollider3D::MakeShape(Vector3 scale) const {
    switch (direction_) {
        case Axis::X: {
            const float radius = radius_ * Largest(scale.y, scale.z);
            // Bullet takes the length between the centres of the caps, so both radii come off the
            // whole height: 2 with radius 0.5 leaves 1. A height below the diameter leaves 0, a
            // sphere.
            return std::make_unique<btCapsuleShapeX>(
                radius, std::max(height_ * std::abs(scale.x) - 2.0f * radius, 0.0f));
        }
        case Axis::Z: {
            const float radius = radius_ * Largest(scale.x, scale.y);
            return std::make_unique<btCapsuleShapeZ>(
                radius, std::max(height_ * std::abs(scale.z) - 2.0f * radius, 0.0f));
        }
        case Axis::Y:
            break;
    }
    const float radius = radius_ * Largest(scale.x, scale.z);
    return std::make_unique<btCapsuleShape>(radius,
                                            std::max(height_ * std::abs(scale.y) - 2.0f * radius, 0.0f));
}

float CapsuleCollider3D::Volume() const {
    // A cylinder and two half spheres: radius 0.5 and height 2 give a middle of 1 and a volume of
    // about 1.31.
    const float cylinder = std::max(height_ - 2.0f * radius_, 0.0f);
    return std::numbers::pi_v<float> * radius_ * radius_ * (cylinder + 4.0f / 3.0f * radius_);
}

}  // namespace engine
