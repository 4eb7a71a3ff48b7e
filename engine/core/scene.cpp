/*
 * Holds a scene's objects and takes their components through creation, enabling, starting, the
 * calls of each frame and destruction. While building_ is set no component is woken;
 * FinishBuilding() then wakes those on active objects, and from there on changes act at once.
 * Activate() and Deactivate() are the gates through which a component begins and ceases to run:
 * they keep its flags, the readiness marks, the kind lists and the pending starts in step.
 * Destroy() merely queues an object, and the last hooks and the freeing follow in RunDestroys().
 * Unload() sends all root objects through the same destruction.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <functional>

#include "engine/core/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { Unload(); }

GameObject& Scene::NewObject(std::string name, GameObject* parent, bool isTemplate) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& made = *object;
    // Anything made under a template is a template too. Templates go to templates_ alone, so
    // Find(), Roots() and FinishBuilding(), which read objects_, do not see them.
    made.template_ = isTemplate || (parent && parent->template_);
    if (made.template_) {
        templates_.push_back(std::move(object));
    } else {
        objects_.Add(made);
        made.ownedIndex_ = owned_.size();
        owned_.push_back(std::move(object));
    }
    if (parent) {
        made.parent_ = parent;
        parent->children_.push_back(&made);
    }
    made.activeInHierarchy_ = !made.template_ && (!parent || parent->activeInHierarchy_);
    return made;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject& Scene::CreateTemplate(std::string name) { return NewObject(std::move(name), nullptr, true); }

// Copies depth first and maps every object and copied component to its counterpart. Nothing is
// registered or woken here, since the copied references still lead into the original until
// Finish() has turned them.
GameObject& Scene::CloneTree(const GameObject& original, GameObject* parent, CloneContext& context) {
    GameObject& copy = NewObject(original.name_, parent, false);
    context.Map(original, copy);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    // An object of a template is copied as switched on, whatever its own flag says; a copy of a
    // scene object keeps the flag.
    copy.activeSelf_ = original.template_ || original.activeSelf_;
    copy.activeInHierarchy_ = copy.activeSelf_ && (!parent || parent->activeInHierarchy_);
    copy.localPosition_ = original.localPosition_;
    copy.localRotation_ = original.localRotation_;
    copy.localScale_ = original.localScale_;
    for (const auto& component : original.components_) {
        if (!component->clone_) continue;
        ComponentPtr cloned = component->clone_(*component, componentStore_);
        cloned->owner_ = &copy;
        cloned->hooks_ = component->hooks_;
        cloned->kind_ = component->kind_;
        copy.hooks_ |= component->hooks_;
        cloned->clone_ = component->clone_;
        context.Map(*component, *cloned);
        copy.components_.push_back(std::move(cloned));
    }
    for (const GameObject* child : original.children_) CloneTree(*child, &copy, context);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    return Instantiate(original, original.position(), original.rotation(), parent);
}

GameObject& Scene::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               GameObject* parent) {
    GameObject* root = nullptr;
    {
        // The context lives just for this block: references that OnCreate() and later hooks copy
        // must not be noted as parts of the clone.
        CloneContext context;
        root = &CloneTree(original, parent, context);
        context.Finish();
    }
    root->SetPosition(position);
    root->SetRotation(rotation);
    std::vector<GameObject*> tree;
    CollectTree(*root, tree);
    for (GameObject* object : tree) {
        for (const auto& component : object->components_) RegisterHooks(*component);
    }
    if (!building_) WakeTree(*root);
    return *root;
}

void Scene::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.children_) CollectTree(*child, out);
}

void Scene::RegisterHooks(Component& component) {
    heardHooks_ |= component.hooks_;
    if (component.HasHook(kHookFrame)) frameHooks_.Add(component);
    if (component.HasHook(kHookLateFrame)) lateFrameHooks_.Add(component);
    if (component.HasHook(kHookStep)) stepHooks_.Add(component);
    MarkReadiness(component);
}

// The hook lists mark the components ready to run, so that a frame's dispatch reads the lists
// alone.
void Scene::MarkReadiness(const Component& component) {
    const bool ready = ReadyToRun(component);
    frameHooks_.Mark(component, ready);
    lateFrameHooks_.Mark(component, ready);
    stepHooks_.Mark(component, ready);
}

// A component leaves every list of the scene.
void Scene::Unlist(Component& component) {
    removedSinceCompact_ = true;
    frameHooks_.Remove(component);
    lateFrameHooks_.Remove(component);
    stepHooks_.Remove(component);
    pendingStart_.Remove(component);
    if (component.kind_ != ComponentKind::None)
        kinds_[static_cast<std::size_t>(component.kind_)].Remove(component);
}

// Loops over these lists go by place, so removals only raise the flag and the lists are compacted
// here, after the batches of RunDestroys().
void Scene::Compact() {
    if (!removedSinceCompact_) return;
    removedSinceCompact_ = false;
    objects_.Compact();
    frameHooks_.Compact();
    lateFrameHooks_.Compact();
    stepHooks_.Compact();
    pendingStart_.Compact();
    for (ComponentList& list : kinds_) list.Compact();
}

void Scene::OnComponentAttached(Component& component) {
    RegisterHooks(component);
    if (!building_ && component.owner_->ActiveInHierarchy()) Activate(component);
}

// Brings a component that is now active in the hierarchy up to date: created, enabled, queued to start.
void Scene::Activate(Component& component) {
    if (component.destroying_) return;
    if (!component.created_) {
        // The flag goes up before OnCreate() so that a call back into Activate() from there does
        // not create the component again.
        component.created_ = true;
        component.OnCreate();
    }
    // OnCreate() may have disabled the component or switched off its object, so the state is read
    // after it. enabledCalled_ pairs the hooks: OnEnable() is not repeated until Deactivate() has
    // lowered it.
    if (component.enabled_ && !component.enabledCalled_ && component.IsActiveAndEnabled()) {
        component.enabledCalled_ = true;
        MarkReadiness(component);
        if (component.kind_ != ComponentKind::None)
            kinds_[static_cast<std::size_t>(component.kind_)].Add(component);
        component.OnEnable();
        QueueStart(component);
    }
}

// A component that stops being active and enabled before it started leaves the pending starts; it
// is queued again when it is enabled again.
void Scene::Deactivate(Component& component) {
    if (!component.enabledCalled_) return;
    component.enabledCalled_ = false;
    MarkReadiness(component);
    if (component.kind_ != ComponentKind::None)
        kinds_[static_cast<std::size_t>(component.kind_)].Remove(component);
    pendingStart_.Remove(component);
    removedSinceCompact_ = true;
    component.OnDisable();
}

void Scene::QueueStart(Component& component) {
    // A component that has started is not queued again, so disabling and enabling it repeats
    // OnEnable() but not OnStart().
    if (!component.started_) pendingStart_.Add(component);
}

void Scene::WakeTree(GameObject& root) {
    if (!root.activeInHierarchy_) return;
    // Components may add objects and components while they wake up: index, do not iterate.
    for (std::size_t i = 0; i < root.components_.size(); ++i) Activate(*root.components_[i]);
    for (std::size_t i = 0; i < root.children_.size(); ++i) WakeTree(*root.children_[i]);
}

void Scene::FinishBuilding() {
    // Lowered first, so that objects made by the hooks below wake at once. The loop may reach them
    // again, which repeats no hook because Activate() checks created_ and enabledCalled_.
    building_ = false;
    // Set-up may make more objects, which set up at once: go by place.
    for (std::size_t i = 0; i < objects_.Places(); ++i) {
        GameObject* object = objects_.At(i);
        if (!object || !object->activeInHierarchy_ || object->destroying_) continue;
        for (std::size_t c = 0; c < object->components_.size(); ++c) Activate(*object->components_[c]);
    }
}

void Scene::OnActiveChanged(GameObject& object) {
    if (object.template_) return;
    std::vector<GameObject*> tree;
    // Parents come before their children, so each object reads a parent flag that is already up to
    // date. Switching off A, with children B (on) and C (already off), changes A and B; C was
    // inactive before and is skipped.
    CollectTree(object, tree);
    for (GameObject* o : tree) {
        const bool active = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
        if (active == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = active;
        if (building_) continue;
        if (active) {
            for (std::size_t c = 0; c < o->components_.size(); ++c) Activate(*o->components_[c]);
        } else {
            routines_.StopOwnedBy(*o);
            for (std::size_t c = 0; c < o->components_.size(); ++c) Deactivate(*o->components_[c]);
        }
    }
}

void Scene::OnEnabledChanged(Component& component) {
    if (building_ || !component.owner_->ActiveInHierarchy()) return;
    if (component.enabled_) {
        Activate(component);
    } else {
        Deactivate(component);
    }
}

void Scene::RunStarts() {
    if (pendingStart_.empty()) return;
    // OnStart may make new components, which start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.Places(); ++i) {
        Component* component = pendingStart_.At(i);
        if (!component) continue;
        pendingStart_.Remove(*component);
        // The component may have been switched off since it was queued, even by its own
        // OnEnable(), which runs before QueueStart(). One skipped for that has left the queue and
        // returns through Activate().
        if (component->started_ || component->destroying_ || !component->IsActiveAndEnabled()) continue;
        component->started_ = true;
        MarkReadiness(*component);
        component->OnStart();
    }
    pendingStart_.Compact();
}

void Scene::RunSteps() {
    for (std::size_t i = 0; i < stepHooks_.Places(); ++i) {
        if (stepHooks_.MarkedAt(i)) stepHooks_.At(i)->OnStep();
    }
}

void Scene::OnLayerChanged(GameObject& object) {
    for (const std::type_index& type : systemOrder_) systems_.at(type)->OnLayerChanged(object);
}

void Scene::StepSystems(float period) {
    for (std::size_t i = 0; i < systemOrder_.size(); ++i) systems_.at(systemOrder_[i])->Step(period);
}

void Scene::RunFrames() {
    for (std::size_t i = 0; i < frameHooks_.Places(); ++i) {
        frameHooks_.PrefetchAhead(i);
        if (frameHooks_.MarkedAt(i)) frameHooks_.At(i)->OnFrame();
    }
}

void Scene::RunLateFrames() {
    for (std::size_t i = 0; i < lateFrameHooks_.Places(); ++i) {
        lateFrameHooks_.PrefetchAhead(i);
        if (lateFrameHooks_.MarkedAt(i)) lateFrameHooks_.At(i)->OnLateFrame();
    }
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (object.template_ || object.destroying_) return;
    if (delaySeconds > 0.0f) {
        // The entry holds a reference, not a pointer, because another call may destroy the object
        // earlier. At time 10 a delay of 2 gives 12 on the scaled clock, which stands still while
        // the time scale is 0.
        delayedDestroys_.push_back({RefBase(&object), engine_->time().time + delaySeconds});
        return;
    }
    if (object.doomed_) return;
    object.doomed_ = true;
    doomed_.push_back(&object);
}

void Scene::RunDestroys() {
    const double now = engine_->time().time;
    for (DelayedDestroy& delayed : delayedDestroys_) {
        if (now < delayed.due) continue;
        if (auto* object = static_cast<GameObject*>(delayed.object.GetObject())) Destroy(*object);
        delayed.object = RefBase();
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object.GetObject(); });
    // Hooks called in a batch may destroy more objects. Those queue in the emptied doomed_ and
    // form the next batch, so they are gone before this returns.
    while (!doomed_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(doomed_);
        DestroyNow(batch);
    }
    Compact();
}

void Scene::DestroyNow(std::vector<GameObject*>& doomed) {
    std::vector<GameObject*> tree;
    for (GameObject* object : doomed) {
        if (!object->destroying_) CollectTree(*object, tree);
    }
    for (GameObject* object : tree) object->destroying_ = true;
    // Every component hears OnDisable, then OnDestroy, before anything is freed, so a component
    // may still read the objects destroyed with it.
    for (GameObject* object : tree) {
        routines_.StopOwnedBy(*object);
        for (const auto& component : object->components_) Deactivate(*component);
    }
    for (GameObject* object : tree) {
        for (const auto& component : object->components_) {
            component->destroying_ = true;
            MarkReadiness(*component);
            schedules_.CancelAll(*component);
            // A component whose OnCreate() never ran, as on an object that was never active, is
            // freed without OnDestroy().
            if (component->created_) component->OnDestroy();
        }
    }
    // A parent that lives on loses all its destroyed children in one sweep.
    survivingParents_.clear();
    for (GameObject* object : tree) {
        if (object->parent_ && !object->parent_->destroying_) survivingParents_.push_back(object->parent_);
    }
    // Sorting puts equal parents side by side for unique: 50 children destroyed under one parent
    // give 50 entries, cut to one, and its child list is swept once.
    std::sort(survivingParents_.begin(), survivingParents_.end(), std::less<GameObject*>());
    survivingParents_.erase(std::unique(survivingParents_.begin(), survivingParents_.end()),
                            survivingParents_.end());
    for (GameObject* parent : survivingParents_) {
        std::erase_if(parent->children_, [](const GameObject* child) { return child->destroying_; });
    }
    for (GameObject* object : tree) {
        // References read as empty from here on, after the hooks that may still use them and
        // before the memory goes.
        object->MarkDestroyed();
        for (const auto& component : object->components_) {
            component->MarkDestroyed();
            Unlist(*component);
        }
        objects_.Remove(*object);
    }
    for (GameObject* object : tree) Disown(*object);
}

// Frees an object: the last owned object takes its place.
void Scene::Disown(GameObject& object) {
    const std::size_t index = object.ownedIndex_;
    std::unique_ptr<GameObject> freed = std::move(owned_[index]);
    // With five owned objects, freeing index 1 moves the one at 4 into its place and sets its
    // ownedIndex_ to 1. The last object itself needs no move.
    if (index + 1 != owned_.size()) {
        owned_[index] = std::move(owned_.back());
        owned_[index]->ownedIndex_ = index;
    }
    owned_.pop_back();
}

void Scene::Unload() {
    if (unloading_) return;
    unloading_ = true;
    routines_.StopAll();
    schedules_.CancelEverything();
    std::vector<GameObject*> all;
    for (GameObject* object : objects_) {
        if (!object->parent_) all.push_back(object);
    }
    DestroyNow(all);
    // Components destroyed above may have asked for more; nothing new runs after unload.
    doomed_.clear();
    delayedDestroys_.clear();
    // What is left was made by hooks during the destruction. It is freed without OnDestroy(), but
    // marked first so that references to it read as empty.
    for (GameObject* object : objects_) object->MarkDestroyed();
    objects_.Clear();
    owned_.clear();
    templates_.clear();
    // Systems go after the objects, so hooks and destructors of components still find them.
    systems_.clear();
    systemOrder_.clear();
}

GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = FindIncludingInactive(name);
    return found && found->ActiveInHierarchy() ? found : nullptr;
}

// A name with a slash is matched as a path by HasPath(), any other against the object's own name.
// The first match in list order wins; objects in destruction are passed over.
GameObject* Scene::FindIncludingInactive(std::string_view name) const {
    const bool isPath = name.find('/') != std::string_view::npos;
    for (GameObject* object : objects_) {
        if (object->destroying_) continue;
        if (isPath ? object->HasPath(name) : object->name_ == name) return object;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (GameObject* object : objects_) {
        if (!object->parent_ && !object->destroying_) roots.push_back(object);
    }
    return roots;
}

}  // namespace engine
