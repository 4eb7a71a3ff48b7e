/*
 * Checks where ComponentStore places components by comparing raw addresses: neighbours in order of
 * making, reuse of a freed block by its own size, and sizes beyond the pooled ones. Each store is
 * declared before its ComponentPtrs, so they are destroyed while it still exists.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_store.h"

namespace {

using engine::ComponentPtr;
using engine::ComponentStore;

template <std::size_t Bytes>
class Sized : public engine::Component {
public:
    std::array<std::byte, Bytes> payload{};
};

struct Counts {
    int destroyed = 0;
};

// A component that is not the first base of its class: its Component lies inside the block.
struct Named {
    virtual ~Named() = default;
    std::array<char, 24> name{};
};
class Late : public Named, public engine::Component {
public:
    explicit Late(Counts& counts) : counts_(&counts) {}
    ~Late() override { counts_->destroyed += 1; }

private:
    Counts* counts_;
};

// Integers allow the remainder and stride arithmetic between separate objects that pointers do
// not.
std::uintptr_t Address(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

// Needs a count of at least 16, as the unsigned subtraction below would wrap. For 1000 components
// there are 999 pairs and 984 must be adjacent, leaving room for 15 breaks; chunks of 8, 16 and so
// on up to 512 hold 1016 blocks and cause at most 6.
template <class T>
void ExpectSideBySide(std::size_t count) {
    ComponentStore store;
    std::vector<ComponentPtr> made;
    for (std::size_t i = 0; i < count; ++i) made.push_back(store.Make<T>());
    // Rounds the size up to a multiple of the alignment; if that were 16, 40 bytes would give 48,
    // and 48 would stay 48.
    const std::size_t stride = (sizeof(T) + ComponentStore::kAlignment - 1) / ComponentStore::kAlignment *
                               ComponentStore::kAlignment;
    std::size_t adjacent = 0;
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(Address(made[i].get()) % ComponentStore::kAlignment, 0u);
        if (i > 0 && Address(made[i].get()) == Address(made[i - 1].get()) + stride) adjacent += 1;
    }
    // Chunks double from 8 blocks, so all but a few neighbours share a chunk.
    EXPECT_GE(adjacent, count - 16) << sizeof(T) << " bytes";
}

}  // namespace

TEST(ComponentStore, ComponentsOfOneSizeLieSideBySideInTheOrderTheyWereMade) {
    ExpectSideBySide<engine::Component>(1000);
    ExpectSideBySide<Sized<1>>(1000);
    ExpectSideBySide<Sized<100>>(1000);
    ExpectSideBySide<Sized<900>>(300);
}

TEST(ComponentStore, ABlockGivenBackIsTheNextMadeOfItsSizeAndOnlyOfItsSize) {
    ComponentStore store;
    ComponentPtr small = store.Make<Sized<8>>();
    ComponentPtr large = store.Make<Sized<400>>();
    const void* smallBlock = small.get();
    small.reset();
    // Made while the small block is free; after sameSize had taken that block, the check would
    // prove nothing.
    ComponentPtr otherSize = store.Make<Sized<400>>();
    EXPECT_NE(static_cast<const void*>(otherSize.get()), smallBlock);
    ComponentPtr sameSize = store.Make<Sized<8>>();
    EXPECT_EQ(static_cast<const void*>(sameSize.get()), smallBlock);
}

TEST(ComponentStore, AComponentInsideItsBlockIsDestroyedOnceAndItsWholeBlockReused) {
    ComponentStore store;
    Counts counts;
    ComponentPtr late = store.Make<Late>(counts);
    // The cast to void yields the start of the complete Late object, whereas get() points at the
    // Component inside it; the assertion confirms that the two differ.
    const void* block = dynamic_cast<const void*>(late.get());
    ASSERT_NE(static_cast<const void*>(late.get()), block);
    late.reset();
    EXPECT_EQ(counts.destroyed, 1);
    ComponentPtr again = store.Make<Late>(counts);
    EXPECT_EQ(dynamic_cast<const void*>(again.get()), block);
}

TEST(ComponentStore, ComponentsPastTheLargestPooledSizeComeAndGo) {
    ComponentStore store;
    using Large = Sized<ComponentStore::kLargestPooled * 4>;
    std::vector<ComponentPtr> made;
    for (int i = 0; i < 3; ++i) made.push_back(store.Make<Large>());
    // Writing the last byte of the middle component touches the far end of its payload while it
    // has neighbours on both sides in the vector.
    static_cast<Large&>(*made[1]).payload.back() = std::byte{7};
    EXPECT_EQ(static_cast<Large&>(*made[1]).payload.back(), std::byte{7});
    for (const ComponentPtr& component : made)
        EXPECT_EQ(Address(component.get()) % ComponentStore::kAlignment, 0u);
    made.erase(made.begin());
    made.push_back(store.Make<Large>());
}
