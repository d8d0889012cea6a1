/*
 * Checks how the event bus registers, removes, delivers and remembers events. Most tests use a
 * fixture with a new bus and a recording receiver, and then compare the recorded payloads with
 * those posted. Small receivers that change, read or post to the bus from inside a handler show
 * what holds in the middle of a post. The last test uses the process-wide dispatcher, whose state
 * outlives the test, so it must remove its listener before the widget on its stack goes away.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "shell/EventBus.h"
#include "shell/EventDispatcher.h"

using QuirraStudios::QuirraJigsawPuzzle::EventDispatcher;
using QuirraStudios::QuirraJigsawPuzzle::EventID;
using Tovrin::Utils::EventBus;
using Tovrin::Utils::EventCallback;
using Tovrin::Utils::EventParam;

namespace {

enum class TestEvent { A, B };

// A widget-like receiver: records the payloads it receives.
struct Counter {
  std::vector<int> received;
  // An empty payload is recorded as -1, so the tests post other numbers. A payload that isn't
  // exactly an int makes any_cast throw.
  void OnEvent(const EventParam& param) { received.push_back(param.has_value() ? std::any_cast<int>(param) : -1); }
  // The 1000 would give away a call to the wrong handler.
  void OnOther(const EventParam&) { received.push_back(1000); }
};

class EventBusTest : public ::testing::Test {
 protected:
  EventBus<TestEvent> bus;
  Counter counter;
  // Makes a new handle on each call, so a removal through it works only if the bus compares what
  // handles name and not which handle object was registered.
  EventCallback Handle() { return EventCallback(&counter, &Counter::OnEvent); }
};

// An event that was never registered isn't even stored. The next test is the counterpart: one past
// registration is enough for payloads to be kept, with no listener left.
TEST_F(EventBusTest, PostWithoutAnyRegistrationDeliversNothingAndRemembersNothing) {
  bus.PostEvent(TestEvent::A, 5);
  EXPECT_FALSE(bus.GetLastParamPosted(TestEvent::A).has_value());
}

TEST_F(EventBusTest, PostAfterTheOnlyListenerWasRemovedStillStoresThePayload) {
  bus.RegisterListener(TestEvent::A, Handle());
  bus.RemoveListener(TestEvent::A, Handle());  // a freshly made handle naming the same object and handler
  bus.PostEvent(TestEvent::A, 7);
  EXPECT_TRUE(counter.received.empty());
  EXPECT_EQ(std::any_cast<int>(bus.GetLastParamPosted(TestEvent::A)), 7);
}

// Registrations aren't merged: two equal ones deliver payload 1 twice, and after one removal
// payload 2 arrives once.
TEST_F(EventBusTest, DoubleRegistrationDeliversTwiceAndOneRemovalLeavesOne) {
  bus.RegisterListener(TestEvent::A, Handle());
  bus.RegisterListener(TestEvent::A, Handle());
  bus.PostEvent(TestEvent::A, 1);
  EXPECT_EQ(counter.received, (std::vector<int>{1, 1}));
  bus.RemoveListener(TestEvent::A, Handle());
  bus.PostEvent(TestEvent::A, 2);
  EXPECT_EQ(counter.received, (std::vector<int>{1, 1, 2}));
}

TEST_F(EventBusTest, HandlesCompareByReceiverAndHandler) {
  Counter other;
  bus.RegisterListener(TestEvent::A, Handle());
  // Each of these three removals differs from the registration in just one part, so none may match
  // and payload 3 must still arrive.
  bus.RemoveListener(TestEvent::A, EventCallback(&other, &Counter::OnEvent));    // other receiver
  bus.RemoveListener(TestEvent::A, EventCallback(&counter, &Counter::OnOther));  // other handler
  bus.RemoveListener(TestEvent::B, Handle());                                    // other event
  bus.PostEvent(TestEvent::A, 3);
  EXPECT_EQ(counter.received, (std::vector<int>{3}));
}

TEST_F(EventBusTest, RemovalTakesTheLastEqualRegistration) {
  std::vector<std::string> order;
  struct Named {
    std::vector<std::string>* order;
    std::string name;
    void On(const EventParam&) { order->push_back(name); }
  } first{&order, "first"}, second{&order, "second"};
  bus.RegisterListener(TestEvent::A, EventCallback(&first, &Named::On));
  bus.RegisterListener(TestEvent::A, EventCallback(&second, &Named::On));
  bus.RegisterListener(TestEvent::A, EventCallback(&first, &Named::On));
  // The list is first, second, first. Taking the last match leaves first, second; taking the
  // earliest would leave second, first, and the order check would fail.
  bus.RemoveListener(TestEvent::A, EventCallback(&first, &Named::On));
  bus.PostEvent(TestEvent::A, {});
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

// Handlers that change the bus while being called.
struct SelfRemover {
  EventBus<TestEvent>* bus;
  int calls = 0;
  void On(const EventParam&) {
    ++calls;
    // A handle built from this equals the one the test registered, so the handler can remove
    // itself while the bus is still delivering to it.
    bus->RemoveListener(TestEvent::A, EventCallback(this, &SelfRemover::On));
  }
};

struct LateJoiner {
  EventBus<TestEvent>* bus;
  Counter* joiner;
  void On(const EventParam&) { bus->RegisterListener(TestEvent::A, EventCallback(joiner, &Counter::OnEvent)); }
};

// The first post calls both handlers: one leaves and the other adds the counter, which doesn't get
// payload 1. During the second post the counter is added again, but only its earlier registration
// counts, so it receives 2 once.
TEST_F(EventBusTest, ChangesDuringAPostApplyToLaterPostsOnly) {
  SelfRemover remover{&bus};
  LateJoiner joiner{&bus, &counter};
  bus.RegisterListener(TestEvent::A, EventCallback(&remover, &SelfRemover::On));
  bus.RegisterListener(TestEvent::A, EventCallback(&joiner, &LateJoiner::On));
  bus.PostEvent(TestEvent::A, 1);
  EXPECT_EQ(remover.calls, 1);
  EXPECT_TRUE(counter.received.empty());  // joined during the post: not called for it
  bus.PostEvent(TestEvent::A, 2);
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(counter.received, (std::vector<int>{2}));
}

struct LastParamReader {
  EventBus<TestEvent>* bus;
  std::vector<int> seen;
  void On(const EventParam&) {
    // Read from inside the handler, this shows the payload of an earlier post, or -1 when nothing
    // has been stored yet.
    const EventParam last = bus->GetLastParamPosted(TestEvent::A);
    seen.push_back(last.has_value() ? std::any_cast<int>(last) : -1);
  }
};

// While 10 is being delivered nothing is stored, and while 20 is being delivered the stored value
// is still 10. A handler that needs the current payload must use its parameter.
TEST_F(EventBusTest, LastParamIsStoredOnlyAfterDelivery) {
  LastParamReader reader{&bus, {}};
  bus.RegisterListener(TestEvent::A, EventCallback(&reader, &LastParamReader::On));
  bus.PostEvent(TestEvent::A, 10);
  bus.PostEvent(TestEvent::A, 20);
  EXPECT_EQ(reader.seen, (std::vector<int>{-1, 10}));
  EXPECT_EQ(std::any_cast<int>(bus.GetLastParamPosted(TestEvent::A)), 20);
}

struct Nester {
  EventBus<TestEvent>* bus;
  std::vector<std::string>* order;
  void OnA(const EventParam&) {
    order->push_back("A begins");
    bus->PostEvent(TestEvent::B, {});
    order->push_back("A ends");
  }
  void OnB(const EventParam&) { order->push_back("B"); }
};

// The post of B runs to its end inside A's handler instead of being queued, so "B" lands between
// the two lines of A.
TEST_F(EventBusTest, NestedPostsAreDeliveredAtOnce) {
  std::vector<std::string> order;
  Nester nester{&bus, &order};
  bus.RegisterListener(TestEvent::A, EventCallback(&nester, &Nester::OnA));
  bus.RegisterListener(TestEvent::B, EventCallback(&nester, &Nester::OnB));
  bus.PostEvent(TestEvent::A, {});
  EXPECT_EQ(order, (std::vector<std::string>{"A begins", "B", "A ends"}));
}

// A free function, so its handle has no receiver.
void Throwing(const EventParam&) { throw std::runtime_error("handler failed"); }

// The throwing handler is registered first, so the counter after it is never reached. The
// exception leaves PostEvent before the payload is stored, and the last parameter stays empty.
TEST_F(EventBusTest, AFailingHandlerStopsThePostAndReachesThePoster) {
  bus.RegisterListener(TestEvent::A, EventCallback(&Throwing));
  bus.RegisterListener(TestEvent::A, Handle());
  EXPECT_THROW(bus.PostEvent(TestEvent::A, 4), std::runtime_error);
  EXPECT_TRUE(counter.received.empty());
  EXPECT_FALSE(bus.GetLastParamPosted(TestEvent::A).has_value());
}

// The handler may live in a base class of the registering component.
struct BaseWidget {
  int calls = 0;
  void OnCoinUpdated(const EventParam&) { ++calls; }
};
// Adds nothing of its own, so naming the handler through this type finds the base class's member.
struct CoinWidget : BaseWidget {};

TEST(EventDispatcherTest, ProcessWideBusWithBaseClassHandlers) {
  CoinWidget widget;
  EventDispatcher::RegisterListener(EventID::OnCoinUpdated, EventCallback(&widget, &BaseWidget::OnCoinUpdated));
  EventDispatcher::PostEvent(EventID::OnCoinUpdated, int32_t{120});
  // Registered as a BaseWidget member and removed as a CoinWidget member: both expressions name
  // the same inherited function with the same type, so the handles are equal.
  EventDispatcher::RemoveListener(EventID::OnCoinUpdated, EventCallback(&widget, &CoinWidget::OnCoinUpdated));
  EventDispatcher::PostEvent(EventID::OnCoinUpdated, int32_t{130});
  // The count stays at 1 because 130 was posted after the removal, yet 130 is still the payload
  // remembered.
  EXPECT_EQ(widget.calls, 1);
  EXPECT_EQ(std::any_cast<int32_t>(EventDispatcher::GetLastParamPosted(EventID::OnCoinUpdated)), 130);
}

}  // namespace
