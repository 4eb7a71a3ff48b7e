#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Scene;
struct RunningRoutine;

// An object of the running scene: a name, a tag, an active flag, a transform (position, rotation,
// scale, parent and children) and components. The scene owns it; keep a Ref to it, never a pointer.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    bool IsTemplate() const { return template_; }
    // The collision layer, 0 to 31: the physics worlds decide by layer pair which colliders meet.
    static constexpr int kLayerCount = 32;
    int layer() const { return layer_; }
    void SetLayer(int layer);

    // Active flag: an object is active in the hierarchy when it and all its ancestors are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Transform, in world space unless named local.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);
    Vector3 lossyScale() const;

    // Turns about the object's own axes by Euler angles in degrees.
    void Rotate(Vector3 degrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(degrees)); }
    // Moves in world space.
    void Translate(Vector3 offset) { SetPosition(position() + offset); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 forward() const { return rotation() * Vector3::Forward(); }

    // Changes whenever this object's or an ancestor's transform or parent is set, and never comes
    // back to a value it had, so that a system that mirrors the transform (a physics body, a mesh's
    // draw list) can tell that code moved it.
    std::uint64_t TransformVersion() const;
    // The same for the objects from this one up to, not including, `ancestor`: their places in it.
    std::uint64_t TransformVersionBelow(const GameObject& ancestor) const;

    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* FindChild(std::string_view name) const;
    // Names from the root joined by '/'.
    std::string Path() const;
    // Whether Path() would equal `path`, compared from this object up, without building a string.
    bool HasPath(std::string_view path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    // This object first, then its descendants in hierarchy order; inactive objects are skipped
    // unless includeInactive is set.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    const std::vector<ComponentPtr>& components() const { return components_; }
    // The hooks that any of this object's components overrides.
    HookMask hooks() const { return hooks_; }

private:
    bool OnlyMoves() const;
    friend class Scene;
    friend class RoutineRunner;

    void AttachComponent(ComponentPtr component, HookMask hooks, ComponentKind kind);
    ComponentStore& Store() const;
    void Touch();
    template <class T>
    T* FindInChildren(bool includeInactive) const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    bool destroying_ = false;
    bool doomed_ = false;  // to be destroyed when the current pass ends
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<ComponentPtr> components_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    std::uint64_t transformVersion_ = 0;
    HookMask hooks_ = 0;
    // Places in the scene's lists, kept by the scene: creation order, and ownership.
    std::uint32_t slot_ = ~std::uint32_t{0};
    std::size_t ownedIndex_ = 0;
    RunningRoutine* routines_ = nullptr;  // the chain of routines it owns that run
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "a component derives from engine::Component");
    ComponentPtr component = Store().Make<T>(std::forward<Args>(args)...);
    T& added = static_cast<T&>(*component);
    if constexpr (std::is_copy_constructible_v<T>) {
        added.clone_ = [](const Component& original, ComponentStore& store) {
            return store.Make<T>(static_cast<const T&>(original));
        };
    }
    AttachComponent(std::move(component), HooksOf<T>(), KindOf<T>());
    return added;
}

// The first component of a type, not being destroyed. For the engine's kinds (cameras, renderers,
// widgets, ...) the kind tells, without a cast to check.
template <class T>
T* FindComponent(const std::vector<ComponentPtr>& components) {
    for (const auto& component : components) {
        if (component->destroying_) continue;
        if constexpr (NamesItsKind<T>()) {
            if (component->kind_ == T::Kind::kind) return static_cast<T*>(component.get());
        } else if (auto* found = dynamic_cast<T*>(component.get())) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
    return FindComponent<T>(components_);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroying_)
            found.push_back(typed);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const GameObject* child : children_) {
        if (T* found = child->FindInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace engine
