/*
 * Turns the scroll position into a range of item indices and keeps one row per index in that
 * range. Count changes resize the content; each LateUpdate lets the base scroll first, then
 * returns rows that left the range and fetches and binds those that entered. The index-to-row map
 * is the shared state, and its weak references let a destroyed row be noticed and replaced.
 */
#include "platform/widgets/RecyclingList.h"

#include "platform/engine/Log.h"

#include <cmath>
#include <vector>

namespace Tovrin::Engine {

// The base scrolls both ways by default; with this axis off the list starts out vertical.
RecyclingList::RecyclingList() { horizontal = false; }

int RecyclingList::LineCount() const {
  // Rounds up so a part-filled last line counts: 10 items at 4 per line give (10 + 3) / 4 = 3
  // lines. A rowsPerLine below 1 is taken as 1, which also avoids dividing by zero.
  int perLine = std::max(1, rowsPerLine);
  return (totalCount_ + perLine - 1) / perLine;
}

float RecyclingList::LineStep() const {
  Vec2 cell = CellSize();
  return IsHorizontalList() ? cell.x + spacing.x : cell.y + spacing.y;
}

// Resizes the content but leaves bound rows as they are; rows already in view get new data from
// RefreshCells() or RefillCells().
void RecyclingList::SetTotalCount(int count) {
  totalCount_ = std::max(0, count);
  LayoutContent();
}

void RecyclingList::LayoutContent() {
  if (!content) return;
  Vec2 cell = CellSize();
  int lines = LineCount();
  if (IsHorizontalList()) {
    float extent = padding.left + padding.right + lines * cell.x + std::max(0, lines - 1) * spacing.x;
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({extent, 0});
  } else {
    // Spacing lies between lines, not after the last: 3 lines of 200 with spacing 10 and no
    // padding make 620.
    float extent = padding.top + padding.bottom + lines * cell.y + std::max(0, lines - 1) * spacing.y;
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, extent});
  }
}

void RecyclingList::Place(Node& row, int index) const {
  Vec2 cell = CellSize();
  int perLine = std::max(1, rowsPerLine);
  int line = index / perLine, slot = index % perLine;
  row.SetAnchors({0, 1}, {0, 1});
  row.SetPivot(rowPivot);
  row.SetSizeDelta(cell);
  // Shifts from the cell's top-left corner to the row's pivot, with y pointing up. For a 200 by
  // 200 cell, pivot {0, 1} gives no shift and the centre {0.5, 0.5} gives (100, -100).
  const Vec2 pivotOffset{rowPivot.x * cell.x, -(1 - rowPivot.y) * cell.y};
  if (IsHorizontalList())
    row.SetAnchoredPosition(Vec2{padding.left + line * (cell.x + spacing.x), -(padding.top + slot * (cell.y + spacing.y))} +
                            pivotOffset);
  else
    row.SetAnchoredPosition(Vec2{padding.left + slot * (cell.x + spacing.x), -(padding.top + line * (cell.y + spacing.y))} +
                            pivotOffset);
}

Node* RecyclingList::RowForIndex(int index) const {
  auto it = rows_.find(index);
  return it == rows_.end() ? nullptr : it->second.Get();
}

void RecyclingList::ReturnAll() {
  // The map is emptied before the source is called, so a call back into the list finds no
  // half-returned rows.
  auto rows = std::move(rows_);
  rows_.clear();
  for (auto& [index, row] : rows)
    if (Node* n = row.Get(); n && rowSource) rowSource->ReturnObject(*n);
}

void RecyclingList::ClearCells() {
  ReturnAll();
  totalCount_ = 0;
  LayoutContent();
  StopMovement();
}

void RecyclingList::RefillCells(int startIndex) {
  ReturnAll();
  // Must come before the scroll is worked out, since the extent is read back from the content's
  // size.
  LayoutContent();
  StopMovement();
  if (content) {
    Node& view = ViewRect();
    int perLine = std::max(1, rowsPerLine);
    int line = std::clamp(startIndex, 0, std::max(0, totalCount_ - 1)) / perLine;
    bool horizontalList = IsHorizontalList();
    float extent = horizontalList ? content->sizeDelta().x : content->sizeDelta().y;
    float viewSize = horizontalList ? view.Size().x : view.Size().y;
    float start = horizontalList ? padding.left : padding.top;
    float scroll = std::clamp(line > 0 ? start + line * LineStep() : 0.0f, 0.0f, std::max(0.0f, extent - viewSize));
    Vec2 position = content->anchoredPosition();
    if (horizontalList) position.x = -scroll;
    else position.y = scroll;
    content->SetAnchoredPosition(position);
  }
  UpdateBounds();
  // Makes the new position the baseline, so this jump alone does not raise onValueChanged.
  UpdatePrevData();
  UpdateRows(false);
}

void RecyclingList::RefreshCells() {
  LayoutContent();
  UpdateRows(true);
}

void RecyclingList::LateUpdate() {
  ScrollRect::LateUpdate();
  UpdateRows(false);
}

void RecyclingList::OnDestroy() { rows_.clear(); }

void RecyclingList::UpdateRows(bool rebindAll) {
  // The sources are called while updating_ is set, so a refresh asked for from inside them returns
  // here instead of changing rows_ during the pass.
  if (updating_ || !content) return;
  if (!rowSource || !dataSource) {
    if (totalCount_ > 0 && rows_.empty()) Log::Warning("recycling list {}: no row or data source", node().Name());
    return;
  }
  updating_ = true;
  // The viewport's span in the content's space, measured from the content's starting edge.
  Node& view = ViewRect();
  Rect contentRect = content->LocalRect();
  float lo = 1e30f, hi = -1e30f;
  bool horizontalList = IsHorizontalList();
  for (Vec2 corner : view.WorldCorners()) {
    Vec2 p = content->InverseTransformPoint(corner);
    float d = horizontalList ? p.x - contentRect.x : contentRect.Max().y - p.y;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  float step = std::max(1e-3f, LineStep());
  float start = horizontalList ? padding.left : padding.top;
  int lines = LineCount();
  // A line counts when it overlaps the span by more than a hair (edges that only touch do not).
  float cell = horizontalList ? CellSize().x : CellSize().y;
  constexpr float kHair = 1e-3f;
  int firstLine = std::max(0, static_cast<int>(std::floor((lo - margin - start - cell) / step + kHair)) + 1);
  int lastLine = std::min(lines - 1, static_cast<int>(std::ceil((hi + margin - start) / step - kHair)) - 1);
  int perLine = std::max(1, rowsPerLine);
  int firstIndex = firstLine * perLine;
  int lastIndex = std::min(totalCount_ - 1, (lastLine + 1) * perLine - 1);
  if (lastLine < firstLine) lastIndex = firstIndex - 1;  // nothing in view

  std::vector<Node*> leaving;
  for (auto it = rows_.begin(); it != rows_.end();) {
    Node* row = it->second.Get();
    if (!row || it->first < firstIndex || it->first > lastIndex) {
      if (row) leaving.push_back(row);
      it = rows_.erase(it);
    } else {
      ++it;
    }
  }
  // Returned before new rows are requested, so a pooling source can hand the same objects out
  // again in this pass.
  for (Node* row : leaving) rowSource->ReturnObject(*row);
  bool added = false;
  for (int index = firstIndex; index <= lastIndex; ++index) {
    auto it = rows_.find(index);
    if (it != rows_.end()) {
      if (rebindAll) {
        Place(*it->second.Get(), index);
        dataSource->ProvideData(*it->second.Get(), index);
      }
      continue;
    }
    Node& row = rowSource->GetObject(index);
    if (row.Parent() != content) row.SetParent(*content, false);
    Place(row, index);
    // Registered before binding, so the data source can already find the row through
    // RowForIndex().
    rows_[index] = WeakRef<Node>(&row);
    added = true;
    dataSource->ProvideData(row, index);
  }
  // Rows that came in before the first one (scrolling back) were appended last: put the
  // content's rows back in item order, which sources that walk the children rely on.
  if (added)
    for (auto& [index, ref] : rows_)
      if (Node* row = ref.Get(); row && row->Parent() == content) row->SetAsLastSibling();
  updating_ = false;
}

}  // namespace Tovrin::Engine
