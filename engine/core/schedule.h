#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;
struct Time;

// Operations scheduled by name: once after a delay, or after a delay and then every period, in
// scaled time. A schedule is cancelled with its component.
class Schedules {
public:
    void Add(Component& owner, std::string_view name, std::function<void()> operation, double due,
             double period);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool Has(const Component& owner, std::string_view name) const;
    void CancelEverything() { entries_.clear(); }

    // Runs every operation that is due, each at most once per frame.
    void RunDue(const Time& time);

private:
    struct Entry {
        const Component* owner;
        RefBase ownerRef;
        std::string name;
        std::function<void()> operation;
        double due;
        double period;  // below 0: once
        bool cancelled;
    };
    void Cancel(Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine
