/*
 * Keeps named operations, each with an owning component, a due time and a repeat period.
 * Cancelling only marks entries, so an operation may cancel others while RunDue walks the list by
 * index; RunDue skips the marked ones and erases them after its loop.
 */
#include "engine/schedule.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/time.h"

namespace engine {

void Schedules::Add(Component& owner, std::string_view name, std::function<void()> operation, double due,
                    double period) {
    entries_.push_back(
        {&owner, RefBase(&owner), std::string(name), std::move(operation), due, period, false});
}

void Schedules::Cancel(const Component& owner, std::string_view name) {
    for (Entry& e : entries_) {
        if (e.owner == &owner && e.name == name) e.cancelled = true;
    }
}

void Schedules::CancelAll(const Component& owner) {
    for (Entry& e : entries_) {
        if (e.owner == &owner) e.cancelled = true;
    }
}

bool Schedules::Has(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == &owner && e.name == name; });
}

void Schedules::RunDue(const Time& time) {
    // Entries added by an operation lie past this count and wait for the next call.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || !entries_[i].ownerRef.GetObject()) {
            entries_[i].cancelled = true;
            continue;
        }
        if (time.time < entries_[i].due) continue;
        // A negative period means the entry runs once.
        if (entries_[i].period < 0) {
            entries_[i].cancelled = true;
        } else {
            // Counts from the old due time, so lateness does not add up: due 1.0 with period 0.5,
            // run at 1.2, is next due at 1.5.
            entries_[i].due += std::max(entries_[i].period, 1e-6);
        }
        // Copy: the operation may schedule more, which can move the entries.
        std::function<void()> operation = entries_[i].operation;
        operation();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine
