#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Component;
class ComponentStore;

// Gives a component's block back to the store that made it.
struct ComponentRelease {
    ComponentStore* store = nullptr;
    void operator()(Component* component) const;
};
using ComponentPtr = std::unique_ptr<Component, ComponentRelease>;

// The memory of a scene's components. Components of one size lie side by side, in the order they
// were made, in chunks of their own, and not between their objects: the frame's hook loops then
// walk memory in order, as a loop over an array would. A block given back is the next one made
// of its size. Sizes past kLargestPooled come from the heap.
//
//   ComponentStore store;
//   ComponentPtr spinner = store.Make<Spinner>(speed);   // ... spinner.reset();
class ComponentStore {
public:
    static constexpr std::size_t kAlignment = alignof(std::max_align_t);
    static constexpr std::size_t kLargestPooled = 1024;

    ComponentStore() = default;
    ComponentStore(const ComponentStore&) = delete;
    ComponentStore& operator=(const ComponentStore&) = delete;
    ~ComponentStore();

    template <class T, class... Args>
    ComponentPtr Make(Args&&... args) {
        static_assert(alignof(T) <= kAlignment, "a component's alignment fits the store's blocks");
        void* block = Allocate(sizeof(T));
        try {
            T* made = new (block) T(std::forward<Args>(args)...);
            made->blockSize_ = sizeof(T);
            return ComponentPtr(made, ComponentRelease{this});
        } catch (...) {
            Free(block, sizeof(T));
            throw;
        }
    }

    void* Allocate(std::size_t size);
    void Free(void* block, std::size_t size);

private:
    struct Chunk {
        std::byte* memory;
        std::size_t bytes;
    };
    // The blocks of one size: chunks that double up to kChunkBytes, the unused end of the newest,
    // and the blocks given back (kept apart from them, so that a freed block stays untouched).
    struct SizeClass {
        std::vector<Chunk> chunks;
        std::byte* unused = nullptr;
        std::size_t unusedBlocks = 0;
        std::size_t nextChunkBlocks = kFirstChunkBlocks;
        std::vector<void*> freed;
    };
    static constexpr std::size_t kFirstChunkBlocks = 8;
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    static std::size_t ClassOf(std::size_t size) { return (size + kAlignment - 1) / kAlignment; }
    static void AddChunk(SizeClass& sizeClass, std::size_t blockSize);

    std::vector<SizeClass> classes_;  // by size in units of kAlignment
};

}  // namespace engine
