// Must not compile: a condition that owns what it captured (here a shared_ptr) would be
// destroyed twice by GCC 12 when written inside the co_await. Capture by reference instead.
#include "platform/engine/Routine.h"

#include <memory>

Tovrin::Engine::Routine WaitForDoor(std::shared_ptr<bool> open) {
  co_await Tovrin::Engine::Until{[open] { return *open; }};
}
