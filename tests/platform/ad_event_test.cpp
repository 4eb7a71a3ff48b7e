/*
 * Checks when a handler runs and for how long: Subscribe hands back a handle, Raise calls the
 * handlers still subscribed, and ending the handle ends the subscription. The handlers write to
 * locals captured by reference, so what a Raise did can be read as soon as it returns.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ad_event.h"

TEST(AdEvent, CallsItsHandlersInSubscriptionOrderWithTheArguments) {
    platform::AdEvent<std::string, int> event;
    std::vector<std::string> heard;
    platform::AdSubscription first = event.Subscribe(
        [&](const std::string& id, const int& n) { heard.push_back("first " + id + std::to_string(n)); });
    platform::AdSubscription second = event.Subscribe(
        [&](const std::string& id, const int& n) { heard.push_back("second " + id + std::to_string(n)); });
    event.Raise("a", 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first a1", "second a1"}));
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(AdEvent, AHandleRemovesItsHandlerWhenUnsubscribedOrDestroyed) {
    platform::AdEvent<int> event;
    // The handlers add 1, 100 and 10, so the total tells which of them ran: 1 + 10 = 11, while 111
    // would mean the dropped one survived and 21 that the move had doubled its handler.
    int calls = 0;
    platform::AdSubscription kept = event.Subscribe([&](const int&) { ++calls; });
    {
        platform::AdSubscription dropped = event.Subscribe([&](const int&) { calls += 100; });
    }
    platform::AdSubscription moved = event.Subscribe([&](const int&) { calls += 10; });
    platform::AdSubscription target = std::move(moved);
    event.Raise(0);
    EXPECT_EQ(calls, 11) << "the dropped handle's handler is gone; the moved one still holds";
    kept.Unsubscribe();
    target.Unsubscribe();
    event.Raise(0);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(AdEvent, HandlersChangedDuringARaiseTakeEffectAtOnceForRemovalsAndNextTimeForAdditions) {
    platform::AdEvent<int> event;
    std::vector<std::string> heard;
    std::optional<platform::AdSubscription> later;
    std::optional<platform::AdSubscription> added;
    platform::AdSubscription first = event.Subscribe([&](const int&) {
        heard.push_back("first");
        // Ends the second subscription while Raise is still running and before its turn comes, so
        // "later" is never heard.
        later.reset();
        // The guard subscribes once only; without it the second Raise would replace the handle.
        if (!added) added = event.Subscribe([&](const int&) { heard.push_back("added"); });
    });
    later = event.Subscribe([&](const int&) { heard.push_back("later"); });
    event.Raise(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    event.Raise(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "added"}));
}

// The sanitizer build reports a handle that reaches into a freed event.
TEST(AdEvent, AHandleMayOutliveItsEvent) {
    // Declared outside the block so that it is destroyed after the event.
    platform::AdSubscription handle;
    bool called = false;
    {
        platform::AdEvent<int> event;
        handle = event.Subscribe([&](const int&) { called = true; });
        event.Raise(0);
    }
    EXPECT_TRUE(called);
    handle.Unsubscribe();
    handle = platform::AdSubscription();
}
