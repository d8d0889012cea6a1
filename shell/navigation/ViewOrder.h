#pragma once
// Which screen is current in each layer, and which screen each one was last opened over
// (the way back). Process-wide; references to screens that have been freed read as absent.
#include <cstdint>
#include <map>

#include "platform/engine/Node.h"
#include "shell/navigation/View.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class ViewOrder {
 public:
  static void SetCurrentView(View& view);
  static View* GetCurrentView(int32_t layer);
  // Records `close` as the screen `overlay` was opened over; both must share a layer.
  static void AddViewOrder(View& overlay, View& close);
  static View* GetPreviousView(const View& current);

 private:
  struct PreviousRecord {
    Tovrin::Engine::WeakRef<View> screen;  // tells whether the key is still the screen it was
    Tovrin::Engine::WeakRef<View> previous;
  };
  static inline std::map<int32_t, Tovrin::Engine::WeakRef<View>> currentView;
  static inline std::map<int32_t, std::map<const View*, PreviousRecord>> previousView;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
