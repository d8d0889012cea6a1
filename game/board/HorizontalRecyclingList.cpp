/*
 * Turns the scroll offset into a range of item indexes and keeps m_bound matched to it, one slot
 * per index. SyncVisible does this after each late scroll step and on explicit refreshes,
 * returning slots that left the range before requesting new ones. Without a content node or a
 * source it does nothing.
 */
#include "game/board/HorizontalRecyclingList.h"

#include <algorithm>
#include <cmath>

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void HorizontalRecyclingList::SetItemCount(int count) {
  m_itemCount = std::max(0, count);
  LayoutContent();
}

void HorizontalRecyclingList::LayoutContent() {
  if (!content) return;
  // SlotX of the count is one slot past the end, so the last gap is swapped for padding: three
  // slots of 200 with gaps of 4 and padding 16 give 628 - 4 + 16 = 640.
  const float width = m_itemCount > 0 ? SlotX(m_itemCount) - spacing + padding : 0;
  content->SetAnchors({0, 0}, {0, 1});
  content->SetPivot({0, 0.5f});
  content->SetSizeDelta({std::max(width, ViewRect().Size().x), 0});
}

void HorizontalRecyclingList::RefreshCells() { SyncVisible(true); }

void HorizontalRecyclingList::RefillCells(int start) {
  for (Bound& b : m_bound)
    if (source) source->ReturnObject(*b.slot);
  m_bound.clear();
  LayoutContent();
  if (content) {
    // Limits the start so that the view does not scroll past the last item.
    const float maxScroll = std::max(0.0f, content->Size().x - ViewRect().Size().x);
    content->SetAnchoredPosition({-std::clamp(SlotX(start) - padding, 0.0f, maxScroll), 0});
  }
  StopMovement();
  SyncVisible(true);
}

void HorizontalRecyclingList::LateUpdate() {
  // The base step moves the content, so it must run before the visible range is computed.
  ScrollRect::LateUpdate();
  SyncVisible(false);
  if (source) source->OnListMoved();
}

void HorizontalRecyclingList::SyncVisible(bool rebindAll) {
  if (!content || !source) return;
  // The visible span of the content, in content units.
  const float left = -content->anchoredPosition().x;
  const float right = left + ViewRect().Size().x;
  const float step = slotWidth + spacing;
  // With a step of 204, padding 16 and a view of 600 scrolled to 430, items 2 to 4 are visible.
  int first = static_cast<int>(std::floor((left - padding) / step));
  int last = static_cast<int>(std::floor((right - padding) / step));
  first = std::max(first, 0);
  last = std::min(last, m_itemCount - 1);

  std::vector<Bound> kept;
  for (Bound& b : m_bound) {
    if (b.index < first || b.index > last) source->ReturnObject(*b.slot);
    else kept.push_back(b);
  }
  m_bound = std::move(kept);
  for (int i = first; i <= last; ++i) {
    auto it = std::find_if(m_bound.begin(), m_bound.end(), [i](const Bound& b) { return b.index == i; });
    if (it != m_bound.end()) {
      if (rebindAll) source->ProvideData(*it->slot, i);
      continue;
    }
    Node& slot = source->GetObject(i);
    if (slot.Parent() != content) slot.SetParent(*content, false);
    slot.SetAnchors({0, 0.5f}, {0, 0.5f});
    slot.SetPivot({0.5f, 0.5f});
    slot.SetSizeDelta({slotWidth, slotWidth});
    slot.SetAnchoredPosition({SlotX(i) + slotWidth / 2, 0});
    m_bound.push_back({i, &slot});
    source->ProvideData(slot, i);
  }
  std::sort(m_bound.begin(), m_bound.end(), [](const Bound& a, const Bound& b) { return a.index < b.index; });
  for (size_t k = 0; k < m_bound.size(); ++k)
    if (m_bound[k].slot->SiblingIndex() != static_cast<int>(k)) m_bound[k].slot->SetSiblingIndex(static_cast<int>(k));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
