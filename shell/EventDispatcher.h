/*
 * Gives static access to a single bus keyed by EventID, so callers share listeners and last
 * payloads without passing a bus object around.
 */
#pragma once
// The game's process-wide event bus. Main thread only.
#include "shell/EventBus.h"
#include "shell/EventID.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using Tovrin::Utils::EventCallback;
using Tovrin::Utils::EventParam;

class EventDispatcher {
 public:
  static void RegisterListener(EventID eventID, EventCallback callback);
  static void RemoveListener(EventID eventID, const EventCallback& callback);
  // Without `param` the handlers get an empty std::any, on which a pointer any_cast gives null.
  static void PostEvent(EventID eventID, const EventParam& param = {});
  static EventParam GetLastParamPosted(EventID eventID);

 private:
  static Tovrin::Utils::EventBus<EventID>& Bus();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
