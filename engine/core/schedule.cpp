#include "engine/core/schedule.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace engine {

void Schedules::Add(Component& owner, std::string_view name, std::function<void()> operation, double due,
                    double period) {
    entries_.push_back(std::make_unique<Entry>(
        Entry{&owner, RefBase(&owner), std::string(name), std::move(operation), due, period, false}));
    owner.schedules_ += 1;
}

void Schedules::Cancel(Entry& entry) {
    if (entry.cancelled) return;
    entry.cancelled = true;
    if (auto* owner = static_cast<Component*>(entry.ownerRef.GetObject())) owner->schedules_ -= 1;
}

void Schedules::Cancel(const Component& owner, std::string_view name) {
    if (owner.schedules_ == 0) return;
    for (const auto& e : entries_) {
        if (e->owner == &owner && e->name == name) Cancel(*e);
    }
}

// Most components schedule nothing: they cost nothing here.
void Schedules::CancelAll(const Component& owner) {
    if (owner.schedules_ == 0) return;
    for (const auto& e : entries_) {
        if (e->owner == &owner) Cancel(*e);
    }
}

bool Schedules::Has(const Component& owner, std::string_view name) const {
    if (owner.schedules_ == 0) return false;
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->cancelled && e->owner == &owner && e->name == name; });
}

void Schedules::RunDue(const Time& time) {
    // An operation may schedule more, which go at the end and wait for the next frame; entries stay
    // where they are, so an operation runs from its own entry.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.cancelled) continue;
        if (!entry.ownerRef.GetObject()) {
            Cancel(entry);
            continue;
        }
        if (time.time < entry.due) continue;
        if (entry.period < 0) {
            Cancel(entry);
        } else {
            entry.due += std::max(entry.period, 1e-6);
        }
        entry.operation();
    }
    std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

}  // namespace engine
