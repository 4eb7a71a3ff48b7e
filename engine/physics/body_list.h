#pragma once

#include <cstddef>

#include "engine/physics/placed_list.h"

namespace engine {

// The bodies of a physics world. A body below another body's object (its depth in bodies above it)
// comes after that one once ordered, so that writing its parent's transform first never shifts it
// off its own body.
template <class T, std::size_t T::*Place, int T::*Depth>
class BodyList {
public:
    void Add(T& body, int depth) {
        bodies_.Add(body);
        body.*Depth = depth;
        if (depth > 0) {
            ++nested_;
            unordered_ = true;
        }
    }

    void Remove(T& body) {
        bodies_.Remove(body);
        if (body.*Depth > 0) --nested_;
        // Removal moves the last body into the gap, which may break the order.
        if (nested_ > 0) unordered_ = true;
    }

    void KeepParentsFirst() {
        if (!unordered_) return;
        unordered_ = false;
        bodies_.StableSort([](const T* a, const T* b) { return a->*Depth < b->*Depth; });
    }

    auto begin() const { return bodies_.begin(); }
    auto end() const { return bodies_.end(); }

private:
    PlacedList<T, Place> bodies_;
    int nested_ = 0;
    bool unordered_ = false;
};

}  // namespace engine
