/*
 * Splits a width into equal columns and derives the cell height from the result. The group copies
 * the device's record into its own layout fields on Awake and on each enable, then sizes its cells
 * from those fields before a layout. CellSizeFor does the same sum without a group, for callers
 * that have only a width and a record.
 */
#include "shell/fitting/GridLayoutHorizontalResponsiveGroup.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

GridLayoutHorizontalResponsiveSettings::Settings& GridLayoutHorizontalResponsiveSettings::Current() {
  Settings& s = DeviceScreenTypeChecker::GetDeviceScreenType() == DeviceScreenType::Tablet ? tabletSettings
                                                                                             : phoneSettings;
  if (s.columnCount < 1) s.columnCount = 1;
  return s;
}

float GridLayoutHorizontalResponsiveSettings::Ratio() {
  // Written as a negated test so that NaN is replaced too.
  if (!(ratio > 0)) ratio = 1;
  return ratio;
}

// Width 640 with 20 of padding at each side, 2 columns and spacing 10 gives (600 - 10) / 2 = 295;
// a ratio of 1.2 makes the cell 354 high. Widths too small for the padding or gaps end at 0, not
// below.
Vec2 GridLayoutHorizontalResponsiveSettings::CellSizeFor(float width, const Settings& s, float ratio) {
  const int columns = std::max(s.columnCount, 1);
  const float inner = std::max(width - s.padding.left - s.padding.right, 0.0f);
  const float cellWidth = std::max(inner - s.spacingX * std::max(columns - 1, 0), 0.0f) / columns;
  return {cellWidth, cellWidth * ratio};
}

GridLayoutHorizontalResponsiveSettings* GridLayoutHorizontalResponsiveGroup::Settings() {
  // A failed lookup is remembered as well, so settings added to the node after the first call are
  // not found.
  if (!looked_) {
    settings_ = node().GetComponent<GridLayoutHorizontalResponsiveSettings>();
    looked_ = true;
  }
  return settings_;
}

void GridLayoutHorizontalResponsiveGroup::ApplySettings() {
  auto* settings = Settings();
  if (!settings) return;
  const auto& s = settings->Current();
  constraint = Constraint::FixedColumnCount;
  constraintCount = s.columnCount;
  padding = s.padding;
  spacing = {static_cast<float>(s.spacingX), static_cast<float>(s.spacingY)};
}

void GridLayoutHorizontalResponsiveGroup::BeforeLayout() {
  auto* settings = Settings();
  if (!settings) return;
  const int columns = std::max(constraintCount, 1);
  const float inner = std::max(node().Size().x - padding.left - padding.right, 0.0f);
  const float width = std::max(inner - spacing.x * std::max(columns - 1, 0), 0.0f) / columns;
  cellSize = {width, width * settings->Ratio()};
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
