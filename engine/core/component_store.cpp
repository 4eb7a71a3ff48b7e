/*
 * Hands out and takes back the blocks that components live in, grouped by size. Allocate serves a
 * size from its class's given-back blocks first, then from the unused end of the newest chunk, and
 * calls AddChunk only when both are empty; Free returns a block to the same class.
 * ComponentRelease runs the destructor and then Free, so the store has to outlive the components
 * made from it.
 */
#include "engine/core/component_store.h"

#include <algorithm>

#include "engine/core/component.h"

// Under the address sanitizer, blocks not in use are poisoned, so that a component used after it
// was destroyed is reported as it would be on the heap.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ENGINE_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define ENGINE_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define ENGINE_POISON(block, size) ((void)(block), (void)(size))
#define ENGINE_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace engine {

void ComponentRelease::operator()(Component* component) const {
    // The block starts where the whole object does, which is not always where its Component is.
    void* block = dynamic_cast<void*>(component);
    // Read before the destructor runs, since the component's fields are gone after it; Free needs
    // the size to find the class the block came from.
    const std::size_t size = component->blockSize_;
    component->~Component();
    store->Free(block, size);
}

ComponentStore::~ComponentStore() {
    for (SizeClass& sizeClass : classes_) {
        for (const Chunk& chunk : sizeClass.chunks) {
            ENGINE_UNPOISON(chunk.memory, chunk.bytes);
            ::operator delete (chunk.memory, std::align_val_t{kAlignment});
        }
    }
}

void* ComponentStore::Allocate(std::size_t size) {
    if (size > kLargestPooled) return ::operator new (size, std::align_val_t{kAlignment});
    const std::size_t index = ClassOf(size);
    if (index >= classes_.size()) classes_.resize(index + 1);
    SizeClass& sizeClass = classes_[index];
    // With kAlignment at 16, a size of 40 gives index 3 and blocks of 48 bytes.
    const std::size_t blockSize = index * kAlignment;
    void* block = nullptr;
    if (!sizeClass.freed.empty()) {
        block = sizeClass.freed.back();
        sizeClass.freed.pop_back();
    } else {
        if (sizeClass.unusedBlocks == 0) AddChunk(sizeClass, blockSize);
        block = sizeClass.unused;
        sizeClass.unused += blockSize;
        sizeClass.unusedBlocks -= 1;
    }
    ENGINE_UNPOISON(block, blockSize);
    return block;
}

void ComponentStore::Free(void* block, std::size_t size) {
    if (size > kLargestPooled) {
        ::operator delete (block, std::align_val_t{kAlignment});
        return;
    }
    const std::size_t index = ClassOf(size);
    classes_[index].freed.push_back(block);
    ENGINE_POISON(block, index * kAlignment);
}

void ComponentStore::AddChunk(SizeClass& sizeClass, std::size_t blockSize) {
    const std::size_t blocks = sizeClass.nextChunkBlocks;
    const Chunk chunk{
        static_cast<std::byte*>(::operator new (blocks* blockSize, std::align_val_t{kAlignment})),
        blocks * blockSize};
    ENGINE_POISON(chunk.memory, chunk.bytes);
    sizeClass.chunks.push_back(chunk);
    sizeClass.unused = chunk.memory;
    sizeClass.unusedBlocks = blocks;
    // Doubles up to a limit: 48-byte blocks come 8, 16, 32 and so on to 1024 to a chunk, then
    // 1365, as 65536 / 48 is 1365.
    sizeClass.nextChunkBlocks = std::min(blocks * 2, std::max<std::size_t>(blocks, kChunkBytes / blockSize));
}

}  // namespace engine
