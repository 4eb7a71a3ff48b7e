#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A list of pointers in which every element keeps its own place (in the member `Place`), so that it
// leaves in constant time: the last element moves into the gap.
template <class T, std::size_t T::*Place>
class PlacedList {
public:
    void Add(T& item) {
        item.*Place = items_.size();
        items_.push_back(&item);
    }

    void Remove(T& item) {
        const std::size_t place = item.*Place;
        items_[place] = items_.back();
        items_[place]->*Place = place;
        items_.pop_back();
    }

    // Reorders the list; every element learns its new place.
    template <class Less>
    void StableSort(Less less) {
        std::stable_sort(items_.begin(), items_.end(), less);
        for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->*Place = i;
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
};

}  // namespace engine
