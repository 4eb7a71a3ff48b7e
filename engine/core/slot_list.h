#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A list of pointers in the order they were added, from which any element leaves in constant time:
// each element keeps its own place (in the member `Slot`), and leaving leaves a hole. Iteration
// skips the holes. Each place also keeps a mark that the list's owner sets (Mark, MarkedAt), read
// from the list itself without touching the element. Compact() closes them once they outnumber the elements,
// so that the cost of closing them is spread over the removals; call it where nothing is iterating the list.
//
//   struct Item { std::uint32_t slot = SlotList<Item, &Item::slot>::kNowhere; };
//   SlotList<Item, &Item::slot> items;
//   items.Add(item);   items.Remove(item);   for (Item* i : items) ...;   items.Compact();
template <class T, std::uint32_t T::*Slot>
class SlotList {
public:
    static constexpr std::uint32_t kNowhere = ~std::uint32_t{0};

    class Iterator {
    public:
        Iterator(T* const* at, T* const* end) : at_(at), end_(end) { SkipHoles(); }
        T* operator*() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            SkipHoles();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void SkipHoles() {
            while (at_ != end_ && !*at_) ++at_;
        }
        T* const* at_;
        T* const* end_;
    };

    bool Contains(const T& item) const { return item.*Slot != kNowhere; }

    void Add(T& item) {
        if (Contains(item)) return;
        item.*Slot = static_cast<std::uint32_t>(items_.size());
        items_.push_back(&item);
        marks_.push_back(0);
        ++count_;
    }

    void Mark(const T& item, bool on) {
        if (Contains(item)) marks_[item.*Slot] = on ? 1 : 0;
    }
    bool MarkedAt(std::size_t place) const { return marks_[place] != 0; }

    void Remove(T& item) {
        if (!Contains(item)) return;
        items_[item.*Slot] = nullptr;
        marks_[item.*Slot] = 0;
        item.*Slot = kNowhere;
        --count_;
    }

    // Closes the holes once there are more holes than elements.
    void Compact() {
        const std::size_t holes = items_.size() - count_;
        if (holes <= count_ || holes < kFewHoles) return;
        std::size_t kept = 0;
        for (std::size_t place = 0; place < items_.size(); ++place) {
            T* item = items_[place];
            if (!item) continue;
            item->*Slot = static_cast<std::uint32_t>(kept);
            marks_[kept] = marks_[place];
            items_[kept++] = item;
        }
        items_.resize(kept);
        marks_.resize(kept);
    }

    void Clear() {
        for (T* item : items_) {
            if (item) item->*Slot = kNowhere;
        }
        items_.clear();
        marks_.clear();
        count_ = 0;
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
    Iterator end() const { return {items_.data() + items_.size(), items_.data() + items_.size()}; }

    // The places, holes included, for loops that go by index because the list may grow under them.
    std::size_t Places() const { return items_.size(); }
    T* At(std::size_t place) const { return items_[place]; }
    // Asks the memory for the element some places ahead of a loop at `place`, so that a loop over
    // many elements that lie apart in memory waits less for each.
    void PrefetchAhead(std::size_t place) const {
        if (place + kPrefetchDistance < items_.size()) __builtin_prefetch(items_[place + kPrefetchDistance]);
    }

private:
    static constexpr std::size_t kFewHoles = 64;  // not worth closing
    static constexpr std::size_t kPrefetchDistance = 16;

    std::vector<T*> items_;
    std::vector<std::uint8_t> marks_;
    std::size_t count_ = 0;
};

}  // namespace engine
