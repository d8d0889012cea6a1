/*
 * Measures and places the children of layout nodes in two sweeps from a layout root. SizePass goes
 * bottom-up so that fitters and groups see settled children, then PlacePass goes top-down so that
 * children arrange inside the size they were given. Groups compute positions from the left and top
 * edges, with axis 0 horizontal and 1 vertical, and SetChildAlongAxis turns them into anchors and
 * offsets. In LateUpdate only a node that is a layout root starts a rebuild.
 */
#include "platform/widgets/layout/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Tovrin::Engine {
namespace {
Node::Axis NodeAxis(int axis) { return axis == 0 ? Node::Axis::Horizontal : Node::Axis::Vertical; }
float Along(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// The passes go down only through nodes that pass this test; a layout below a plain node is a root
// of its own.
bool HasLayout(const Node& node) {
  for (auto& c : node.Components()) {
    if (!c->Enabled()) continue;
    if (dynamic_cast<const LayoutGroup*>(c.get()) || dynamic_cast<const ContentSizeFitter*>(c.get())) return true;
  }
  return false;
}
}  // namespace

// --- LayoutGroup ---

std::vector<Node*> LayoutGroup::LayoutChildren() const {
  std::vector<Node*> out;
  for (size_t i = 0; i < node().ChildCount(); ++i) {
    Node& child = node().Child(i);
    // Measuring and arranging both use this filter, so they agree on which children count.
    if (child.ActiveSelf() && !child.IsDestroyed() && !IgnoresLayout(child)) out.push_back(&child);
  }
  return out;
}

float LayoutGroup::AlignmentFraction(int axis) const {
  // The value is row times 3 plus column: 7 gives 0.5 across (centre) and 1 down (bottom).
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
  float size = Along(node().Size(), axis);
  float available = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
  float start = axis == 0 ? padding.left : padding.top;
  // Content larger than the space gives a negative remainder: with 100 available, 140 required and
  // centring, it starts 20 before the padding edge and sticks out equally on both sides.
  return start + (available - requiredSpace) * AlignmentFraction(axis);
}

void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float position, float size) {
  Vec2 anchor = child.anchorMin();
  // Both anchors go to the left or top edge on this axis, which makes the size delta the actual
  // size. The other axis is left alone, so a child can be placed one axis at a time.
  anchor = axis == 0 ? Vec2{0, anchor.y} : Vec2{anchor.x, 1};
  Vec2 anchorMax = child.anchorMax();
  anchorMax = axis == 0 ? Vec2{0, anchorMax.y} : Vec2{anchorMax.x, 1};
  child.SetAnchors(anchor, anchorMax);
  Vec2 sd = child.sizeDelta();
  Vec2 pos = child.anchoredPosition();
  if (axis == 0) {
    sd.x = size;
    // Position is that of the near edge, while the node is placed by its pivot: edge 10, size 40
    // and pivot 0.5 give 30.
    pos.x = position + size * child.pivot().x;
  } else {
    sd.y = size;
    // The y axis points up, so distances from the top turn negative: edge 10, size 40 and pivot
    // 0.5 give -30.
    pos.y = -position - size * (1 - child.pivot().y);
  }
  child.SetSizeDelta(sd);
  child.SetAnchoredPosition(pos);
}

void LayoutGroup::SetLayout() {
  BeforeLayout();
  Arrange();
}

void LayoutGroup::LateUpdate() {
  if (LayoutRebuilder::IsLayoutRoot(node())) LayoutRebuilder::RebuildFrom(node());
}

// --- Horizontal / vertical ---

float HorizontalOrVerticalLayoutGroup::PreferredAlong(int axis) const {
  CallBeforeLayout();
  bool main = (axis == 1) == vertical_;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  auto children = LayoutChildren();
  float total = 0;
  for (Node* c : children) {
    float s = control ? PreferredSizeOf(*c, NodeAxis(axis)) : Along(c->Size(), axis);
    // Sizes add up along the group's direction and the largest counts across it: children of 30
    // and 50 with spacing 10 need 90 along and 50 across, before padding.
    total = main ? total + s : std::max(total, s);
  }
  // The check for children matters, as the unsigned count minus 1 would wrap for an empty group.
  if (main && !children.empty()) total += spacing * (children.size() - 1);
  return total + (axis == 0 ? padding.Horizontal() : padding.Vertical());
}

float HorizontalOrVerticalLayoutGroup::PreferredWidth() const { return PreferredAlong(0); }
float HorizontalOrVerticalLayoutGroup::PreferredHeight() const { return PreferredAlong(1); }

void HorizontalOrVerticalLayoutGroup::Arrange() {
  auto children = LayoutChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  int mainAxis = vertical_ ? 1 : 0, crossAxis = 1 - mainAxis;
  Vec2 size = node().Size();
  float innerMain = Along(size, mainAxis) - (mainAxis == 0 ? padding.Horizontal() : padding.Vertical());
  float innerCross = Along(size, crossAxis) - (crossAxis == 0 ? padding.Horizontal() : padding.Vertical());
  bool controlMain = mainAxis == 0 ? childControlWidth : childControlHeight;
  bool controlCross = crossAxis == 0 ? childControlWidth : childControlHeight;
  bool expandMain = mainAxis == 0 ? childForceExpandWidth : childForceExpandHeight;
  bool expandCross = crossAxis == 0 ? childForceExpandWidth : childForceExpandHeight;

  // All sizes are gathered before anything is placed, because the share of spare space depends on
  // their sum.
  std::vector<float> sizes;
  float used = 0;
  for (Node* c : children) {
    float s = controlMain ? PreferredSizeOf(*c, NodeAxis(mainAxis)) : Along(c->Size(), mainAxis);
    sizes.push_back(s);
    used += s;
  }
  if (!children.empty()) used += spacing * (children.size() - 1);
  // Children are not shrunk when they need more than there is; they run past the edge.
  float extra = std::max(0.0f, innerMain - used);
  // With 200 inside, 140 used and three children, each slot grows by 20.
  float perChildExtra = expandMain && !children.empty() ? extra / children.size() : 0;
  // Expanded slots fill the whole length, so they start at the padding and alignment works inside
  // each slot; otherwise the block is aligned as one.
  float pos = expandMain ? (mainAxis == 0 ? padding.left : padding.top) : StartOffset(mainAxis, used);
  for (size_t i = 0; i < children.size(); ++i) {
    Node& c = *children[i];
    float s = sizes[i];
    float slot = s + perChildExtra;
    if (controlMain) s = slot;  // a controlled child fills its share
    float inSlot = (slot - s) * AlignmentFraction(mainAxis);
    SetChildAlongAxis(c, mainAxis, pos + inSlot, s);
    pos += slot + spacing;

    // Comes after the main axis is set, so in a horizontal group a height that depends on the
    // width is measured at the child's new width. Without expansion the preferred size is used,
    // but no more than the inner space.
    float cs = controlCross ? (expandCross ? innerCross : std::min(innerCross, PreferredSizeOf(c, NodeAxis(crossAxis))))
                            : Along(c.Size(), crossAxis);
    float crossStart = crossAxis == 0 ? padding.left : padding.top;
    SetChildAlongAxis(c, crossAxis, crossStart + (innerCross - cs) * AlignmentFraction(crossAxis), cs);
  }
}

// --- Grid ---

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
  Vec2 size = node().Size();
  int count = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
    // Rounds up: 7 children in 3 columns take 3 rows.
    rows = std::max(1, (n + columns - 1) / columns);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    columns = std::max(1, (n + rows - 1) / rows);
  } else {
    float stepX = std::max(1e-3f, cellSize.x + spacing.x), stepY = std::max(1e-3f, cellSize.y + spacing.y);
    // One spacing is added because the last cell has no gap after it: 320 wide with cells of 100
    // and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from being rounded down to
    // one cell fewer.
    columns = std::max(1, static_cast<int>(std::floor((size.x - padding.Horizontal() + spacing.x + 0.001f) / stepX)));
    rows = std::max(1, static_cast<int>(std::floor((size.y - padding.Vertical() + spacing.y + 0.001f) / stepY)));
    // Only the count along the start axis comes from the node's size; the other follows from the
    // number of children.
    if (startAxis == Axis::Horizontal) rows = std::max(1, (n + columns - 1) / columns);
    else columns = std::max(1, (n + rows - 1) / rows);
  }
}

float GridLayoutGroup::PreferredWidth() const {
  CallBeforeLayout();
  int columns, rows;
  CellCounts(static_cast<int>(LayoutChildren().size()), columns, rows);
  return padding.Horizontal() + columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
}

float GridLayoutGroup::PreferredHeight() const {
  CallBeforeLayout();
  int columns, rows;
  CellCounts(static_cast<int>(LayoutChildren().size()), columns, rows);
  return padding.Vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayoutGroup::Arrange() {
  auto children = LayoutChildren();
  int n = static_cast<int>(children.size());
  // Also keeps the clamps below valid, since their upper bound would be 0 under a lower bound of
  // 1.
  if (n == 0) return;
  int columns, rows;
  CellCounts(n, columns, rows);
  bool rowsFirst = startAxis == Axis::Horizontal;
  int perMain = rowsFirst ? columns : rows;
  // Counts only the columns and rows in use, so 2 children in a grid with room for 5 columns are
  // aligned as a block 2 wide.
  int actualColumns = rowsFirst ? std::clamp(columns, 1, n) : std::clamp(columns, 1, (n + perMain - 1) / perMain);
  int actualRows = rowsFirst ? std::clamp(rows, 1, (n + perMain - 1) / perMain) : std::clamp(rows, 1, n);
  Vec2 required{actualColumns * cellSize.x + (actualColumns - 1) * spacing.x,
                actualRows * cellSize.y + (actualRows - 1) * spacing.y};
  float startX = StartOffset(0, required.x), startY = StartOffset(1, required.y);
  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // With 3 per row, child 4 lands in column 1 of row 1.
    int x = rowsFirst ? i % perMain : i / perMain;
    int y = rowsFirst ? i / perMain : i % perMain;
    // Mirrors the index within the used columns: of 3, column 0 becomes 2, and a part-filled last
    // row begins at the right.
    if (fromRight) x = actualColumns - 1 - x;
    if (fromBottom) y = actualRows - 1 - y;
    SetChildAlongAxis(*children[i], 0, startX + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(*children[i], 1, startY + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

// --- ContentSizeFitter ---

void ContentSizeFitter::Apply() {
  // Width goes first, because the preferred height is asked for the node's present width.
  if (horizontalFit == FitMode::PreferredSize)
    node().SetSizeWithCurrentAnchors(Node::Axis::Horizontal, PreferredSizeOf(node(), Node::Axis::Horizontal));
  if (verticalFit == FitMode::PreferredSize)
    node().SetSizeWithCurrentAnchors(Node::Axis::Vertical, PreferredSizeOf(node(), Node::Axis::Vertical));
}

void ContentSizeFitter::LateUpdate() {
  // With a group on the same node the rebuild is left to the group, so the fitter does not start a
  // second one.
  if (LayoutRebuilder::IsLayoutRoot(node()) && !node().GetComponent<LayoutGroup>()) LayoutRebuilder::RebuildFrom(node());
}

// --- LayoutRebuilder ---

bool LayoutRebuilder::IsLayoutRoot(const Node& node) {
  Node* parent = node.Parent();
  if (!parent) return true;
  auto* group = parent->GetComponent<LayoutGroup>();
  // A disabled group places nothing, so its children count as roots.
  return !(group && group->Enabled());
}

namespace {
template <typename Fn>
void ForEachLayout(Node& node, Fn fn) {
  for (auto& c : node.Components()) {
    if (!c->Enabled()) continue;
    fn(c.get());
  }
}

void SizePass(Node& node) {  // children first, so parents measure settled children
  for (size_t i = 0; i < node.ChildCount(); ++i)
    if (Node& child = node.Child(i); child.ActiveSelf() && HasLayout(child)) SizePass(child);
  // Fitters go before groups, so a group arranges its children inside the size just fitted.
  ForEachLayout(node, [](Component* c) {
    if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) f->Apply();
  });
  ForEachLayout(node, [](Component* c) {
    if (auto* g = dynamic_cast<LayoutGroup*>(c)) g->SetLayout();
  });
}

void PlacePass(Node& node) {  // parents first, so children arrange inside their final size
  ForEachLayout(node, [](Component* c) {
    if (auto* g = dynamic_cast<LayoutGroup*>(c)) g->SetLayout();
  });
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = node.Child(i);
    if (!child.ActiveSelf() || !HasLayout(child)) continue;
    // Runs after the parent has placed the child, so a fitted size replaces the one the parent
    // gave, and the child's own group then arranges inside it.
    ForEachLayout(child, [](Component* c) {
      if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) f->Apply();
    });
    PlacePass(child);
  }
}

void FindRoots(Node& node, std::vector<Node*>& roots) {
  // Active state is not looked at here, so layouts on inactive nodes are collected too.
  if (HasLayout(node) && LayoutRebuilder::IsLayoutRoot(node)) roots.push_back(&node);
  for (size_t i = 0; i < node.ChildCount(); ++i) FindRoots(node.Child(i), roots);
}
}  // namespace

void LayoutRebuilder::RebuildFrom(Node& layoutRoot) {
  SizePass(layoutRoot);
  PlacePass(layoutRoot);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Node& root) {
  std::vector<Node*> roots;
  FindRoots(root, roots);
  // The subtree's own top may sit inside a group above it: rebuild from there as well.
  if (!HasLayout(root) || IsLayoutRoot(root)) {
    for (Node* r : roots) RebuildFrom(*r);
  } else {
    // Climbs while a parent's group governs the node, so the rebuild begins where the outer sizes
    // are decided. The roots found below are then rebuilt separately, as that pass stops at nodes
    // without a layout.
    Node* top = &root;
    while (top->Parent() && !IsLayoutRoot(*top)) top = top->Parent();
    RebuildFrom(*top);
    for (Node* r : roots)
      if (r != top) RebuildFrom(*r);
  }
}

}  // namespace Tovrin::Engine
