/*
 * Feeds the base list a cell size computed from the viewport's width and the settings record.
 * ApplySettings does the work on enable, and again from LateUpdate when the width moves by more
 * than 0.01. Both run it before the base class's own step, so that step already sees the new size.
 */
#include "shell/fitting/ResponsiveRecyclingList.h"

#include <cmath>

#include "platform/engine/Node.h"
#include "shell/fitting/GridLayoutHorizontalResponsiveGroup.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

ResponsiveRecyclingList::ResponsiveRecyclingList() {
  horizontal = false;
  vertical = true;
}

GridLayoutHorizontalResponsiveSettings* ResponsiveRecyclingList::Settings() {
  if (!settings_) settings_ = node().GetComponent<GridLayoutHorizontalResponsiveSettings>();
  return settings_;
}

void ResponsiveRecyclingList::ApplySettings() {
  auto* settings = Settings();
  if (!settings) {
    // Without settings the list's own cellSize is used. fittedWidth_ is left as it was, at first
    // -1, so LateUpdate keeps trying and picks up settings added later.
    fitted_ = cellSize;
    return;
  }
  const auto& s = settings->Current();
  rowsPerLine = s.columnCount;
  padding = s.padding;
  spacing = {static_cast<float>(s.spacingX), static_cast<float>(s.spacingY)};
  const float width = ViewRect().Size().x;
  Vec2 cell = GridLayoutHorizontalResponsiveSettings::CellSizeFor(width, s, settings->Ratio());
  // Added after the ratio is applied, so the caption's height does not grow with the cell's width.
  cell.y += extraCellHeight;
  const bool changed = std::abs(cell.x - fitted_.x) > 0.01f || std::abs(cell.y - fitted_.y) > 0.01f;
  fitted_ = cell;
  cellSize = cell;
  fittedWidth_ = width;
  if (changed && RowCount() > 0) RefreshCells();
}

void ResponsiveRecyclingList::OnEnable() {
  ApplySettings();
  RecyclingList::OnEnable();
}

void ResponsiveRecyclingList::LateUpdate() {
  if (std::abs(ViewRect().Size().x - fittedWidth_) > 0.01f) ApplySettings();
  RecyclingList::LateUpdate();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
