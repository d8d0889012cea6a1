/*
 * Sizes square cells once, in Start, from the node's width after a forced layout. The column count
 * follows the device, but spacing and padding are read from the grid as it stands. ModifyLayout is
 * what copies the device's values there, and neither Awake nor Start calls it.
 */
#include "shell/fitting/GridLayoutResponsive.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

namespace {
// Any device type other than Phone takes the tablet values.
bool OnPhone() { return DeviceScreenTypeChecker::GetDeviceScreenType() == DeviceScreenType::Phone; }
}  // namespace

void GridLayoutResponsive::Awake() {
  if (!grid) grid = node().GetComponent<GridLayoutGroup>();
}

int GridLayoutResponsive::ColumnCount() const { return OnPhone() ? fixedColumnCountPhone : fixedColumnCountTablet; }

float GridLayoutResponsive::CellSide() const {
  if (!grid) return 0;
  const int c = ColumnCount();
  if (c <= 0) return 0;
  const float width = node().Size().x;
  // Width 450 with 2 columns, spacing 50 and no padding gives (450 - 50) / 2 = 200.
  const float side = (width - grid->spacing.x * std::max(c - 1, 0) - (grid->padding.left + grid->padding.right)) / c;
  return std::max(side, 0.0f);
}

void GridLayoutResponsive::ModifyLayout() {
  if (!grid) grid = node().GetComponent<GridLayoutGroup>();
  if (!grid) return;
  const bool phone = OnPhone();
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->startAxis = GridLayoutGroup::Axis::Horizontal;
  grid->constraintCount = phone ? fixedColumnCountPhone : fixedColumnCountTablet;
  grid->spacing = phone ? spacingPhone : spacingTablet;
  grid->padding = phone ? paddingPhone : paddingTablet;
}

void GridLayoutResponsive::Start() {
  // The own width must be final before the cells are sized from it.
  Node* top = &node();
  while (top->Parent()) top = top->Parent();
  // Rebuilt from the topmost ancestor, because this node's width may depend on layouts anywhere
  // above it.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*top);
  if (!grid) return;
  const float side = CellSide();
  grid->cellSize = {side, side};
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
