#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/color.h"
#include "common/quaternion.h"
#include "common/vector2.h"
#include "common/vector3.h"
#include "engine/core/component_store.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/slot_list.h"

namespace engine {

using common::Color;
using common::Quaternion;
using common::Vector2;
using common::Vector3;

class Engine;
class GameObject;
class Input;
class Log;
class Prefs;
class Random;
class Scene;
struct Time;

// Contact reports, defined by the physics layer.
struct Collision2D;
class Collider2D;
struct Collision3D;
class Collider3D;

// The hooks a component overrides. A component is only called for the hooks it overrides.
enum Hook : std::uint32_t {
    kHookFrame = 1u << 0,
    kHookLateFrame = 1u << 1,
    kHookStep = 1u << 2,
    kHookCollisionBegin2D = 1u << 3,
    kHookCollisionStay2D = 1u << 4,
    kHookCollisionEnd2D = 1u << 5,
    kHookTriggerEnter2D = 1u << 6,
    kHookTriggerStay2D = 1u << 7,
    kHookTriggerExit2D = 1u << 8,
    kHookCollisionBegin3D = 1u << 9,
    kHookCollisionStay3D = 1u << 10,
    kHookCollisionEnd3D = 1u << 11,
    kHookTriggerEnter3D = 1u << 12,
    kHookTriggerStay3D = 1u << 13,
    kHookTriggerExit3D = 1u << 14,
};
using HookMask = std::uint32_t;

// The kinds of components that the engine's own passes visit every frame (drawing, sound, the
// interface's pointer). The scene keeps a list of the enabled components of each kind, so that no
// pass searches the scene. A class names its kind with `using Kind = ComponentKindOf<...>`, and its
// subclasses share it.
enum class ComponentKind : std::uint8_t {
    None,
    Camera,
    Canvas,
    Widget,
    MeshRenderer,
    MeshFilter,
    SpriteRenderer,
    LineRenderer,
    TrailRenderer,
    ParticleSystem,
    WorldText,
    AudioSource,
    Count
};

template <ComponentKind K, class C>
struct ComponentKindOf {
    static constexpr ComponentKind kind = K;
    using Class = C;  // the class that names the kind
};

// A behaviour attached to a scene object. The engine calls its hooks:
//   OnCreate    when its object is created (or first activated, for an object created inactive)
//   OnEnable    each time it becomes active and enabled
//   OnStart     once, before its first physics step or frame
//   OnStep      every physics step
//   OnFrame     every frame
//   OnLateFrame every frame, after every OnFrame and the routines
//   OnDisable   each time it stops being active and enabled
//   OnDestroy   when it is destroyed
// and the contact hooks of the physics layer. Hooks are public overrides; a hook that a class does
// not override costs nothing.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionBegin2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionEnd2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(const Collider2D&) {}
    virtual void OnTriggerStay2D(const Collider2D&) {}
    virtual void OnTriggerExit2D(const Collider2D&) {}
    virtual void OnCollisionBegin3D(const Collision3D&) {}
    virtual void OnCollisionStay3D(const Collision3D&) {}
    virtual void OnCollisionEnd3D(const Collision3D&) {}
    virtual void OnTriggerEnter3D(const Collider3D&) {}
    virtual void OnTriggerStay3D(const Collider3D&) {}
    virtual void OnTriggerExit3D(const Collider3D&) {}

    GameObject& gameObject() const { return *owner_; }
    Scene& scene() const;
    Engine& engine() const;
    Time& time() const;
    const Input& input() const;
    Random& random() const;
    Prefs& prefs() const;
    const Log& log() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasHook(Hook hook) const { return (hooks_ & hook) != 0; }
    bool Started() const { return started_; }

    // Timed routines, owned by this component's object.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Operations scheduled by name, in scaled time; cancelled when this component is destroyed.
    void Invoke(std::string_view name, std::function<void()> operation, float delay);
    void InvokeRepeating(std::string_view name, std::function<void()> operation, float delay, float period);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Lookups on this component's object.
    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Schedules;
    friend class ComponentStore;
    friend struct ComponentRelease;

    // Places in the scene's lists, kept by the scene.
    static constexpr std::uint32_t kNowhere = ~std::uint32_t{0};
    std::uint32_t frameSlot_ = kNowhere;
    std::uint32_t lateFrameSlot_ = kNowhere;
    std::uint32_t stepSlot_ = kNowhere;
    std::uint32_t startSlot_ = kNowhere;
    std::uint32_t kindSlot_ = kNowhere;

    template <class T>
    friend T* FindComponent(const std::vector<ComponentPtr>& components);

    GameObject* owner_ = nullptr;
    HookMask hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;        // OnCreate has run
    bool enabledCalled_ = false;  // OnEnable ran more recently than OnDisable
    bool started_ = false;
    bool destroying_ = false;
    ComponentKind kind_ = ComponentKind::None;
    int schedules_ = 0;            // operations scheduled by name, not yet cancelled
    std::uint32_t blockSize_ = 0;  // of its block in the scene's store
    ComponentPtr (*clone_)(const Component&, ComponentStore&) = nullptr;
};

template <class T>
constexpr HookMask HooksOf() {
    HookMask mask = 0;
#define ENGINE_DETECT_HOOK(name, bit) \
    if constexpr (!std::is_same_v<decltype(&T::name), decltype(&Component::name)>) mask |= bit;
    ENGINE_DETECT_HOOK(OnFrame, kHookFrame)
    ENGINE_DETECT_HOOK(OnLateFrame, kHookLateFrame)
    ENGINE_DETECT_HOOK(OnStep, kHookStep)
    ENGINE_DETECT_HOOK(OnCollisionBegin2D, kHookCollisionBegin2D)
    ENGINE_DETECT_HOOK(OnCollisionStay2D, kHookCollisionStay2D)
    ENGINE_DETECT_HOOK(OnCollisionEnd2D, kHookCollisionEnd2D)
    ENGINE_DETECT_HOOK(OnTriggerEnter2D, kHookTriggerEnter2D)
    ENGINE_DETECT_HOOK(OnTriggerStay2D, kHookTriggerStay2D)
    ENGINE_DETECT_HOOK(OnTriggerExit2D, kHookTriggerExit2D)
    ENGINE_DETECT_HOOK(OnCollisionBegin3D, kHookCollisionBegin3D)
    ENGINE_DETECT_HOOK(OnCollisionStay3D, kHookCollisionStay3D)
    ENGINE_DETECT_HOOK(OnCollisionEnd3D, kHookCollisionEnd3D)
    ENGINE_DETECT_HOOK(OnTriggerEnter3D, kHookTriggerEnter3D)
    ENGINE_DETECT_HOOK(OnTriggerStay3D, kHookTriggerStay3D)
    ENGINE_DETECT_HOOK(OnTriggerExit3D, kHookTriggerExit3D)
#undef ENGINE_DETECT_HOOK
    return mask;
}

template <class T>
constexpr ComponentKind KindOf() {
    if constexpr (requires { T::Kind::kind; }) {
        return T::Kind::kind;
    } else {
        return ComponentKind::None;
    }
}

// Whether T is the class that names its kind: then a component is a T exactly when it is of that kind.
template <class T>
constexpr bool NamesItsKind() {
    if constexpr (requires { typename T::Kind::Class; }) {
        return std::is_same_v<typename T::Kind::Class, T>;
    } else {
        return false;
    }
}

}  // namespace engine
