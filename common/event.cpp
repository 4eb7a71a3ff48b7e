/*
 * Keeps handlers in a vector and calls them by index, tolerating changes made from inside a
 * handler. Unsubscribe and Clear only mark entries while a raise is running, and the outermost
 * raise erases the marked ones at its end, so indexes stay valid throughout.
 */
#include "common/event.h"

#include <algorithm>

namespace common {

Event::Subscription Event::Subscribe(Handler handler) {
    const Subscription id = nextId_++;
    entries_.push_back({id, std::move(handler), false});
    return id;
}

void Event::Unsubscribe(Subscription subscription) {
    for (Entry& entry : entries_) {
        if (entry.id == subscription) entry.removed = true;
    }
    if (raising_ == 0) RemoveUnsubscribed();
}

void Event::Clear() {
    for (Entry& entry : entries_) entry.removed = true;
    if (raising_ == 0) RemoveUnsubscribed();
}

void Event::Raise() {
    ++raising_;
    // Entries appended by a handler lie past this count; a nested raise takes its own count and
    // does reach them.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        // Copy: the handler may subscribe others, which can move the entries.
        Handler handler = entries_[i].handler;
        handler();
    }
    if (--raising_ == 0) RemoveUnsubscribed();
}

bool Event::HasSubscribers() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
}

void Event::RemoveUnsubscribed() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace common
