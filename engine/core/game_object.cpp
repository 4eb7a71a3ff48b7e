/*
 * Keeps an object's transform, its place in the hierarchy and its components, and tells the scene
 * of changes. Only the local position, rotation and scale are stored; world values are worked out
 * on each read by going up through the parents, so moving a parent needs no update of its
 * children, and a read costs more the deeper the object lies. The transform setters end in Touch,
 * whose stamps let TransformVersion report a change anywhere up the chain.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    // Out-of-range layers go to the nearest valid one: 40 becomes 31 and -1 becomes 0.
    layer = std::clamp(layer, 0, kLayerCount - 1);
    if (layer == layer_) return;
    layer_ = layer;
    if (!template_) scene_->OnLayerChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Only the object's own flag has changed here; the scene is told even if an inactive ancestor
    // keeps the object inactive.
    scene_->OnActiveChanged(*this);
}

Vector3 GameObject::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vector3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    Touch();
}

void GameObject::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    Touch();
}

Quaternion GameObject::rotation() const {
    if (!parent_) return localRotation_;
    const Quaternion above = parent_->rotation();
    return above == Quaternion::Identity() ? localRotation_ : above * localRotation_;
}

void GameObject::SetRotation(Quaternion rotation) {
    const Quaternion above = parent_ ? parent_->rotation() : Quaternion::Identity();
    // The world rotation is above * local, so the parent's part is undone from the left.
    // Normalizing keeps rounding errors from building up over repeated sets.
    localRotation_ = (above == Quaternion::Identity() ? rotation : above.Inverse() * rotation).Normalized();
    Touch();
}

void GameObject::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation.Normalized();
    Touch();
}

void GameObject::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    Touch();
}

Vector3 GameObject::lossyScale() const {
    // Multiplies axis by axis and leaves out the rotations in between: (2, 1, 1) above (3, 1, 1)
    // gives (6, 1, 1).
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Most objects neither turn nor scale what they hold (a crowd's folder, say): a point in them is
// only moved.
bool GameObject::OnlyMoves() const {
    return localRotation_ == Quaternion::Identity() && localScale_ == Vector3::One();
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
    // The order is scale, rotate, move: with scale 2, no rotation and position (10, 0, 0), the
    // point (1, 0, 0) becomes (12, 0, 0) in the parent.
    const Vector3 inParent = OnlyMoves()
                                 ? local + localPosition_
                                 : localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint from the root down, so the outermost transform comes off first, and
    // then this object's move, rotation and scale in that order.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    if (OnlyMoves()) return inParent - localPosition_;
    const Vector3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
    // An axis scaled to 0 has no inverse; it yields 0 instead of an infinity or NaN that would
    // spread into positions.
    auto divide = [](float value, float by) { return by != 0.0f ? value / by : 0.0f; };
    return {divide(unrotated.x, localScale_.x), divide(unrotated.y, localScale_.y),
            divide(unrotated.z, localScale_.z)};
}

// Each change stamps the object with its scene's newest stamp: the newest stamp up the chain then
// changes with any change to the chain and never comes back. (A count of changes summed up the
// chain could: a child moved under a parent that was moved once less.)
void GameObject::Touch() { transformVersion_ = scene_->NewTransformStamp(); }

std::uint64_t GameObject::TransformVersion() const {
    std::uint64_t version = 0;
    for (const GameObject* object = this; object; object = object->parent_)
        version = std::max(version, object->transformVersion_);
    return version;
}

std::uint64_t GameObject::TransformVersionBelow(const GameObject& ancestor) const {
    std::uint64_t version = 0;
    // Yields 0 when called on the ancestor itself, and goes up to the root when `ancestor` is not
    // in the chain.
    for (const GameObject* object = this; object && object != &ancestor; object = object->parent_)
        version = std::max(version, object->transformVersion_);
    return version;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    // Both are read before the parent changes, as they depend on it. Scale is not preserved:
    // localScale_ stays, so lossyScale() can differ under the new parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    // Needed when keepWorldPosition is false too: the local values stay, but the new parent
    // changes the place in the world.
    Touch();
    // The scene hears of the move only if it flips the effective state, as when an active object
    // goes under an inactive parent.
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (active != activeInHierarchy_) scene_->OnActiveChanged(*this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    // Looks at direct children only; among equal names the earliest in the list wins.
    for (GameObject* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

bool GameObject::HasPath(std::string_view path) const {
    const GameObject* object = this;
    for (;;) {
        // For "Wheel" under the root "Car", the path "Car/Wheel" loses "Wheel", "/" and "Car" and
        // ends empty, so it matches; "Old/Car/Wheel" leaves "Old/" at the root and does not.
        if (!path.ends_with(object->name_)) return false;
        path.remove_suffix(object->name_.size());
        object = object->parent_;
        if (!object) return path.empty();
        if (!path.ends_with('/')) return false;
        path.remove_suffix(1);
    }
}

ComponentStore& GameObject::Store() const { return scene_->componentStore(); }

void GameObject::AttachComponent(ComponentPtr component, HookMask hooks, ComponentKind kind) {
    component->owner_ = this;
    component->hooks_ = hooks;
    component->kind_ = kind;
    hooks_ |= hooks;
    // Taken before the move empties the pointer. The component itself stays in its block, so
    // references to it hold when components_ grows.
    Component& attached = *component;
    components_.push_back(std::move(component));
    if (!template_) scene_->OnComponentAttached(attached);
}

}  // namespace engine
