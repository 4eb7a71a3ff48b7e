#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine_runner.h"
#include "engine/core/scene_system.h"
#include "engine/core/schedule.h"
#include "engine/core/slot_list.h"

namespace engine {

class Engine;

// The running scene: it owns every object, calls the components' hooks, runs the routines and the
// schedules, and destroys objects at the end of each pass.
class Scene {
public:
    using ObjectList = SlotList<GameObject, &GameObject::slot_>;
    using ComponentList = SlotList<Component, &Component::kindSlot_>;

    // The enabled components of one kind (see ComponentKind), typed.
    template <class T>
    class EnabledComponents {
    public:
        class Iterator {
        public:
            explicit Iterator(ComponentList::Iterator at) : at_(at) {}
            T* operator*() const { return static_cast<T*>(*at_); }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at_ != other.at_; }

        private:
            ComponentList::Iterator at_;
        };

        explicit EnabledComponents(const ComponentList& list) : list_(&list) {}
        Iterator begin() const { return Iterator(list_->begin()); }
        Iterator end() const { return Iterator(list_->end()); }
        std::size_t size() const { return list_->size(); }
        bool empty() const { return list_->empty(); }

    private:
        const ComponentList* list_;
    };

    Scene(Engine& engine, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // Objects made while the scene is being built get their set-up once the builder returns.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // An off-scene object: it is never active and only serves to be cloned.
    GameObject& CreateTemplate(std::string name);

    // Clones an object and its descendants: at the original's own place, or at a position and
    // rotation, optionally under a parent. References inside the original to its own parts lead
    // to the clone's parts.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            GameObject* parent = nullptr);

    // Destroys the object and its descendants when the current pass (physics step or frame) ends,
    // or after a delay in scaled seconds.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);

    // The first active object with this name (or path "a/b/c").
    GameObject* Find(std::string_view name) const;
    GameObject* FindIncludingInactive(std::string_view name) const;
    // The first component of this type scene-wide, in creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Every object of the scene in creation order (templates excluded), as GameObject pointers.
    const ObjectList& objects() const { return objects_; }
    // The components of a kind that are active and enabled, in the order they were enabled. T is the
    // class that names the kind (Camera, Canvas, Widget, MeshRenderer, ...).
    template <class T>
    EnabledComponents<T> Enabled() const;
    // Whether `a` was created before `b`.
    static bool CreatedBefore(const GameObject& a, const GameObject& b) { return a.slot_ < b.slot_; }
    std::vector<GameObject*> Roots() const;

    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    // Timed routines and schedules of this scene.
    RoutineRunner& routines() { return routines_; }
    Schedules& schedules() { return schedules_; }

    // Run by the engine, in the frame order.
    void FinishBuilding();
    void RunStarts();
    void RunSteps();
    void StepSystems(float period);
    void RunFrames();
    void RunLateFrames();
    void RunDestroys();
    void Unload();

    // Run by objects and components.
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Component& component);
    void OnLayerChanged(GameObject& object);
    std::uint64_t NewTransformStamp() { return ++transformStamps_; }
    ComponentStore& componentStore() { return componentStore_; }

    // The hooks that some component of the scene has had: once heard, a hook stays heard, so a
    // system may skip work for a hook nobody has ever listened to.
    HookMask HeardHooks() const { return heardHooks_; }

private:
    GameObject& NewObject(std::string name, GameObject* parent, bool isTemplate);
    GameObject& CloneTree(const GameObject& original, GameObject* parent, CloneContext& context);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void WakeTree(GameObject& root);
    void CollectTree(GameObject& root, std::vector<GameObject*>& out);
    void DestroyNow(std::vector<GameObject*>& doomed);
    void RegisterHooks(Component& component);
    void QueueStart(Component& component);
    void Unlist(Component& component);
    void MarkReadiness(const Component& component);
    void Disown(GameObject& object);
    void Compact();
    // What the component keeps of its own state says it all: OnEnable ran more recently than
    // OnDisable exactly while it is active and enabled, so no object is read per hook.
    static bool ReadyToRun(const Component& component) {
        return component.started_ && component.enabledCalled_ && !component.destroying_;
    }

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool building_ = true;
    bool removedSinceCompact_ = false;  // holes may have opened in the lists
    bool unloading_ = false;
    HookMask heardHooks_ = 0;
    std::uint64_t transformStamps_ = 0;  // the newest given to an object's transform

    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<std::type_index> systemOrder_;
    ComponentStore componentStore_;  // outlives every object
    // Each object leaves every list in constant time: the lists keep holes until they compact.
    std::vector<std::unique_ptr<GameObject>> owned_;  // no order
    ObjectList objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    SlotList<Component, &Component::frameSlot_> frameHooks_;
    SlotList<Component, &Component::lateFrameSlot_> lateFrameHooks_;
    SlotList<Component, &Component::stepSlot_> stepHooks_;
    SlotList<Component, &Component::startSlot_> pendingStart_;
    std::array<ComponentList, static_cast<std::size_t>(ComponentKind::Count)> kinds_;
    std::vector<GameObject*> doomed_;
    std::vector<GameObject*> survivingParents_;  // scratch room of DestroyNow
    struct DelayedDestroy {
        RefBase object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    RoutineRunner routines_;
    Schedules schedules_;
};

template <class T>
T& Scene::System() {
    auto found = systems_.find(typeid(T));
    if (found != systems_.end()) return static_cast<T&>(*found->second);
    auto system = std::make_unique<T>(*this);
    T& added = *system;
    systems_.emplace(typeid(T), std::move(system));
    systemOrder_.push_back(typeid(T));
    return added;
}

template <class T>
T* Scene::FindSystem() const {
    auto found = systems_.find(typeid(T));
    return found == systems_.end() ? nullptr : static_cast<T*>(found->second.get());
}

template <class T>
Scene::EnabledComponents<T> Scene::Enabled() const {
    static_assert(std::is_same_v<typename T::Kind::Class, T>, "T names a kind of components");
    return EnabledComponents<T>(kinds_[static_cast<std::size_t>(T::Kind::kind)]);
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const GameObject* object : objects_) {
        if (object->destroying_ || (!includeInactive && !object->ActiveInHierarchy())) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const GameObject* object : objects_) {
        if (object->destroying_ || (!includeInactive && !object->ActiveInHierarchy())) continue;
        for (T* component : object->GetComponents<T>()) found.push_back(component);
    }
    return found;
}

}  // namespace engine
