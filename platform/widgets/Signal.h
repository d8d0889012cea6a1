#pragma once
// A list of callbacks that widgets raise (click, value changed, drag ended...).
// Listeners are added with an id so that a component can remove exactly its own when it is
// destroyed. Raising works on a copy, so a listener may add or remove listeners safely.
#include <functional>
#include <utility>
#include <vector>

namespace Tovrin::Engine {

template <typename... Args>
class Signal {
 public:
  using ListenerId = int;
  using Callback = std::function<void(Args...)>;

  ListenerId AddListener(Callback callback) {
    listeners_.emplace_back(next_, std::move(callback));
    return next_++;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& [id, fn] : copy)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::pair<ListenerId, Callback>> listeners_;
  ListenerId next_ = 1;
};

}  // namespace Tovrin::Engine
