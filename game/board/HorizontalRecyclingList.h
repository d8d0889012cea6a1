#pragma once
// A horizontal scroll view that keeps slot objects only for the items in view: it asks its
// source for a slot when an item scrolls in, has the source bind it to the item's index, and
// hands it back when the item scrolls out. Slots are children of the content, in index order.
#include "platform/engine/Node.h"
#include "platform/widgets/ScrollRect.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class IRecyclingListSource {
 public:
  virtual ~IRecyclingListSource() = default;
  virtual Tovrin::Engine::Node& GetObject(int index) = 0;
  virtual void ReturnObject(Tovrin::Engine::Node& slot) = 0;
  virtual void ProvideData(Tovrin::Engine::Node& slot, int idx) = 0;
  // Called once the strip's own late step (its glide) has moved the slots this frame.
  virtual void OnListMoved() {}
};

class HorizontalRecyclingList : public Tovrin::Engine::ScrollRect {
 public:
  IRecyclingListSource* source = nullptr;
  float slotWidth = 200;
  float spacing = 4;
  float padding = 16;

  int ItemCount() const { return m_itemCount; }
  void SetItemCount(int count);
  // Rebinds every slot in view (after the order of items changed).
  void RefreshCells();
  // Drops every slot and fills the view again, scrolled to `start`.
  void RefillCells(int start = 0);
  // The left edge of an item's slot in content units.
  float SlotX(int index) const { return padding + index * (slotWidth + spacing); }

 protected:
  void LateUpdate() override;

 private:
  void LayoutContent();
  void SyncVisible(bool rebindAll);
  struct Bound {
    int index;
    Tovrin::Engine::Node* slot;
  };
  std::vector<Bound> m_bound;
  int m_itemCount = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
