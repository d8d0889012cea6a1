/*
 * Stores the navigation state in static maps whose entries are overwritten but not erased, so
 * lookups rely on weak references to filter out freed screens.
 */
#include "shell/navigation/ViewOrder.h"

#include "platform/engine/Log.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void ViewOrder::SetCurrentView(View& view) { currentView[view.ViewLayer()] = Tovrin::Engine::WeakRef<View>(&view); }

View* ViewOrder::GetCurrentView(int32_t layer) {
  auto it = currentView.find(layer);
  return it == currentView.end() ? nullptr : it->second.Get();
}

void ViewOrder::AddViewOrder(View& overlay, View& close) {
  if (overlay.ViewLayer() != close.ViewLayer()) {
    Tovrin::Log::Error("{0} layer and {1} layer are difference. ({2} != {3})", overlay.node().Name(),
                       close.node().Name(), overlay.ViewLayer(), close.ViewLayer());
    return;
  }
  // Opening a screen again replaces its record: opened over A and later over B, it leads back to
  // B.
  previousView[overlay.ViewLayer()][&overlay] = {Tovrin::Engine::WeakRef<View>(&overlay),
                                                 Tovrin::Engine::WeakRef<View>(&close)};
}

View* ViewOrder::GetPreviousView(const View& current) {
  auto layer = previousView.find(current.ViewLayer());
  if (layer == previousView.end()) return nullptr;
  auto record = layer->second.find(&current);
  // A new screen may be allocated at a freed one's address and match its key; the weak reference
  // then differs from it and the stale record is ignored.
  if (record == layer->second.end() || record->second.screen.Get() != &current) return nullptr;
  return record->second.previous.Get();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
