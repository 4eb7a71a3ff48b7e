#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/game_object.h"
#include "engine/routine_runner.h"
#include "engine/scene_system.h"
#include "engine/schedule.h"

namespace engine {

class Engine;

// The running scene: it owns every object, calls the components' hooks, runs the routines and the
// schedules, and destroys objects at the end of each pass.
class Scene {
public:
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
    // Every object of the scene in creation order (templates excluded).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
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
    bool ReadyToRun(const Component& component) const {
        return component.started_ && !component.destroying_ && component.IsActiveAndEnabled();
    }

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool building_ = true;
    bool unloading_ = false;

    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<std::type_index> systemOrder_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<Component*> frameHooks_;
    std::vector<Component*> lateFrameHooks_;
    std::vector<Component*> stepHooks_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> doomed_;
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
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->destroying_ || (!includeInactive && !object->ActiveInHierarchy())) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (object->destroying_ || (!includeInactive && !object->ActiveInHierarchy())) continue;
        for (T* component : object->GetComponents<T>()) found.push_back(component);
    }
    return found;
}

}  // namespace engine
