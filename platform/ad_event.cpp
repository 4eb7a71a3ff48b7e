/*
 * Keeps one handle responsible for each handler while subscriptions are moved, replaced or ended.
 */
#include "platform/ad_event.h"

namespace platform {

AdSubscription::AdSubscription(AdSubscription&& other) noexcept
    : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {
    other.list_.reset();
}

AdSubscription& AdSubscription::operator=(AdSubscription&& other) noexcept {
    if (this != &other) {
        // Must come before the overwrite: without its old list and id, the previous handler could
        // no longer be removed.
        Unsubscribe();
        list_ = std::move(other.list_);
        other.list_.reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void AdSubscription::Unsubscribe() {
    if (const std::shared_ptr<SubscriberList> list = list_.lock()) list->Remove(id_);
    list_.reset();
}

}  // namespace platform
