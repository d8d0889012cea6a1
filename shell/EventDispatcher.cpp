/*
 * Forwards each static call to one shared bus, so whatever registers or posts here meets in the
 * same listener lists.
 */
#include "shell/EventDispatcher.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

// The bus is created on the first call, so even a registration during static initialization finds
// it ready.
Tovrin::Utils::EventBus<EventID>& EventDispatcher::Bus() {
  static Tovrin::Utils::EventBus<EventID> bus;  // lives for the whole process
  return bus;
}

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
  Bus().RegisterListener(eventID, std::move(callback));
}
void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
  Bus().RemoveListener(eventID, callback);
}
void EventDispatcher::PostEvent(EventID eventID, const EventParam& param) { Bus().PostEvent(eventID, param); }
// Empty if the id was never posted, or posted only before anyone had registered for it.
EventParam EventDispatcher::GetLastParamPosted(EventID eventID) { return Bus().GetLastParamPosted(eventID); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
