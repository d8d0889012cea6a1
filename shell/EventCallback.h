#pragma once
// A bus callback that is identified by (receiving object, handler), not by the
// identity of the callback value: a component can register in its creation and
// remove with a freshly made handle in its destruction, and the two compare equal.
//
//   EventDispatcher::RegisterListener(EventID::OnCoinUpdated, EventCallback(this, &CoinText::OnCoinUpdated));
//   EventDispatcher::RemoveListener(EventID::OnCoinUpdated, EventCallback(this, &CoinText::OnCoinUpdated));
#include <any>
#include <concepts>
#include <memory>
#include <typeinfo>

namespace Tovrin::Utils {

// The untyped payload of a post; an empty std::any is "null".
using EventParam = std::any;

class EventCallback {
 public:
  // The handler may be declared in a base class of the receiver.
  template <typename Receiver, typename Declaring>
    requires std::derived_from<Receiver, Declaring>
  EventCallback(Receiver* receiver, void (Declaring::*handler)(const EventParam&))
      : target_(std::make_shared<MemberTarget<Declaring>>(receiver, handler)) {}

  // A callback without a receiver, identified by the function alone.
  explicit EventCallback(void (*handler)(const EventParam&)) : target_(std::make_shared<FreeTarget>(handler)) {}

  void operator()(const EventParam& param) const { target_->Invoke(param); }
  friend bool operator==(const EventCallback& a, const EventCallback& b) { return a.target_->Equals(*b.target_); }

 private:
  struct Target {
    virtual ~Target() = default;
    virtual void Invoke(const EventParam& param) const = 0;
    virtual bool Equals(const Target& other) const = 0;
  };

  template <typename Receiver>
  struct MemberTarget final : Target {
    MemberTarget(Receiver* r, void (Receiver::*h)(const EventParam&)) : receiver(r), handler(h) {}
    void Invoke(const EventParam& param) const override { (receiver->*handler)(param); }
    bool Equals(const Target& other) const override {
      const auto* same = dynamic_cast<const MemberTarget*>(&other);
      return same && same->receiver == receiver && same->handler == handler;
    }
    Receiver* receiver;
    void (Receiver::*handler)(const EventParam&);
  };

  struct FreeTarget final : Target {
    explicit FreeTarget(void (*h)(const EventParam&)) : handler(h) {}
    void Invoke(const EventParam& param) const override { handler(param); }
    bool Equals(const Target& other) const override {
      const auto* same = dynamic_cast<const FreeTarget*>(&other);
      return same && same->handler == handler;
    }
    void (*handler)(const EventParam&);
  };

  // Shared so that taking a snapshot of a list for a post is cheap.
  std::shared_ptr<const Target> target_;
};

}  // namespace Tovrin::Utils
