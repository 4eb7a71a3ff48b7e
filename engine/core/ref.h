#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// A reference to a scene object or component that reads as empty once the target is destroyed.
// It never keeps the target alive and never dangles.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* target) : target_(target), life_(target ? target->Life() : nullptr) {}
    RefBase(const RefBase& other);
    RefBase& operator=(const RefBase& other);
    RefBase(RefBase&&) noexcept = default;
    RefBase& operator=(RefBase&&) noexcept = default;
    ~RefBase();

    Object* GetObject() const { return life_ && life_->alive ? target_ : nullptr; }
    void Rebind(Object* target);

private:
    Object* target_ = nullptr;
    std::shared_ptr<const Lifeline> life_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}
    Ref(T& target) : RefBase(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : RefBase(other.Get()) {}

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
};

// While a clone is being made, every reference copied into it is noted; when the clone is complete,
// references that pointed into the original are turned to the matching parts of the clone, so a
// template's references to its own parts lead to the clone's own parts.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Map(const Object& original, Object& copy) { copies_[&original] = &copy; }
    // Turns the noted references; call once, after every part of the clone exists.
    void Finish();

    void NoteCopied(RefBase& ref, Object* target) { copied_.push_back({&ref, target}); }
    void Forget(const RefBase& ref);

private:
    struct CopiedRef {
        RefBase* ref;
        Object* target;
    };
    std::unordered_map<const Object*, Object*> copies_;
    std::vector<CopiedRef> copied_;
    CloneContext* previous_;
};

}  // namespace engine
