#pragma once
// A publish/subscribe bus keyed by an event id. Delivery runs over the list taken
// when a post starts, so handlers that register or remove listeners change only
// later posts. The last payload is stored after delivery: a handler asking for it
// during a post sees the previous one. Exceptions from handlers stop the post and
// reach the poster; nothing is caught here.
#include <map>
#include <vector>

#include "shell/EventCallback.h"

namespace Tovrin::Utils {

template <typename EventKey>
class EventBus {
 public:
  void RegisterListener(EventKey id, EventCallback callback) { m_listener[id].push_back(std::move(callback)); }

  // Removes the last registration equal to `callback`; the event's entry stays.
  void RemoveListener(EventKey id, const EventCallback& callback) {
    const auto entry = m_listener.find(id);
    if (entry == m_listener.end()) return;
    auto& list = entry->second;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (*it == callback) {
        list.erase(std::next(it).base());
        return;
      }
    }
  }

  void PostEvent(EventKey id, const EventParam& param) {
    const auto entry = m_listener.find(id);
    if (entry == m_listener.end()) return;  // nobody ever registered: not even remembered
    const std::vector<EventCallback> snapshot = entry->second;
    for (const EventCallback& callback : snapshot) callback(param);
    m_lastParam[id] = param;
  }

  EventParam GetLastParamPosted(EventKey id) const {
    const auto found = m_lastParam.find(id);
    return found == m_lastParam.end() ? EventParam{} : found->second;
  }

 private:
  std::map<EventKey, std::vector<EventCallback>> m_listener;
  std::map<EventKey, EventParam> m_lastParam;
};

}  // namespace Tovrin::Utils
