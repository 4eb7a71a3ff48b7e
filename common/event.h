#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace common {

// A list of parameterless handlers, called synchronously in subscription order.
// Raising an event with no handler does nothing. A handler may unsubscribe itself or others while the
// event is being raised: an unsubscribed handler is not called from then on, and a handler subscribed
// during a raise is first called by the next raise.
class Event {
public:
    using Handler = std::function<void()>;
    using Subscription = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler);
    void Unsubscribe(Subscription subscription);
    void Clear();
    void Raise();

    bool HasSubscribers() const;

private:
    struct Entry {
        Subscription id;
        Handler handler;
        bool removed;
    };

    void RemoveUnsubscribed();

    std::vector<Entry> entries_;
    Subscription nextId_ = 1;
    int raising_ = 0;
};

}  // namespace common
