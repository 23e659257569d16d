// Listener lists: order, removal, and changes made by a listener while the event is being invoked.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Event.h"

using namespace engine;

TEST(Event, CallsListenersInOrderAndRemovesThem) {
    Event<int> ev;
    std::vector<std::string> seen;
    // (std::string(1, c) + ...: g++ 12 raises a false -Wrestrict on "literal" + string at -O2.)
    auto a = ev.AddListener([&](int v) { seen.push_back(std::string(1, 'a') + std::to_string(v)); });
    ev.AddListener([&](int v) { seen.push_back(std::string(1, 'b') + std::to_string(v)); });
    EXPECT_EQ(ev.AddListener(nullptr), 0u);  // an empty function is not a listener
    EXPECT_EQ(ev.listenerCount(), 2u);
    ev.Invoke(1);
    ev.RemoveListener(a);
    ev.Invoke(2);
    ev.RemoveAllListeners();
    ev.Invoke(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(ev.listenerCount(), 0u);
}

TEST(Event, ListenersChangingTheListDuringInvoke) {
    Event<> ev;
    std::vector<std::string> seen;
    uint64_t third = 0;
    ev.AddListener([&] {
        seen.push_back("first");
        ev.RemoveListener(third);                                 // not called any more in this Invoke
        ev.AddListener([&] { seen.push_back("added"); });         // waits for the next Invoke
    });
    ev.AddListener([&] {
        seen.push_back("second");
        ev.RemoveAllListeners();  // frees this very lambda's slot in the list while it runs
        seen.push_back("second still running");
    });
    third = ev.AddListener([&] { seen.push_back("third"); });
    ev.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "second still running"}));
    EXPECT_EQ(ev.listenerCount(), 0u);
    ev.Invoke();
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Event, EventDestroyedByItsListenerFinishesSafely) {
    auto ev = std::make_unique<Event<>>();
    int calls = 0;
    ev->AddListener([&] { ++calls; ev.reset(); });
    ev->AddListener([&] { ++calls; });
    Event<>* raw = ev.get();
    raw->Invoke();  // the second listener still runs from the snapshot
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ev, nullptr);
}

TEST(Event, ThrowingListenerIsLoggedAndTheRestStillRun) {
    LogBuffer::echoToStderr = false;
    LogBuffer::Clear();
    Event<> ev;
    int after = 0;
    ev.AddListener([] { throw std::runtime_error("no such panel"); });
    ev.AddListener([&] { ++after; });
    ev.Invoke();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(LogBuffer::Contains("no such panel"));
}
