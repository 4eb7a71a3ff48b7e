#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// What a subscription needs of the handler list it was added to.
class SubscriberList {
public:
    virtual ~SubscriberList() = default;
    virtual void Remove(std::uint64_t id) = 0;
};

// The handle of one handler on an ad event. Unsubscribing, or destroying the handle, removes the
// handler. The handle only watches its list, so either is safe after the event itself is gone.
class AdSubscription {
public:
    AdSubscription() = default;
    AdSubscription(std::weak_ptr<SubscriberList> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}
    AdSubscription(AdSubscription&& other) noexcept;
    AdSubscription& operator=(AdSubscription&& other) noexcept;
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription() { Unsubscribe(); }

    void Unsubscribe();

private:
    std::weak_ptr<SubscriberList> list_;
    std::uint64_t id_ = 0;
};

// An event of the ad-mediation SDK: handlers called in subscription order with the event's
// arguments. A handler unsubscribed while the event is being raised is not called from then on;
// one subscribed meanwhile is first called by the next raise.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    [[nodiscard]] AdSubscription Subscribe(Handler handler) {
        const std::uint64_t id = handlers_->nextId++;
        handlers_->entries.push_back({id, std::make_shared<const Handler>(std::move(handler)), false});
        return AdSubscription(handlers_, id);
    }

    void Raise(const Args&... args) {
        Handlers& list = *handlers_;
        ++list.raising;
        const std::size_t count = list.entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (list.entries[i].removed) continue;
            // Shared, not referenced: a handler may subscribe others, which can move the entries.
            const std::shared_ptr<const Handler> handler = list.entries[i].handler;
            (*handler)(args...);
        }
        if (--list.raising == 0) list.Sweep();
    }

    std::size_t SubscriberCount() const {
        std::size_t count = 0;
        for (const Entry& entry : handlers_->entries) count += entry.removed ? 0 : 1;
        return count;
    }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<const Handler> handler;
        bool removed;
    };

    struct Handlers final : SubscriberList {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
        int raising = 0;

        void Remove(std::uint64_t id) override {
            for (Entry& entry : entries) {
                if (entry.id == id) entry.removed = true;
            }
            if (raising == 0) Sweep();
        }
        void Sweep() {
            std::erase_if(entries, [](const Entry& entry) { return entry.removed; });
        }
    };

    std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};

}  // namespace platform
