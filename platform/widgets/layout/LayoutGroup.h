#pragma once
// Layout groups place their active children (those not marked to ignore layout) inside
// their own rectangle, every frame and on a forced rebuild. Children are anchored to the
// group's top-left corner; their pivots are kept.
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/widgets/layout/LayoutElement.h"
#include "platform/widgets/layout/Padding.h"
#include "platform/widgets/text/Text.h"

#include <vector>

namespace Tovrin::Engine {

class LayoutGroup : public Component, public ILayoutElement {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now.
  void SetLayout();

 protected:
  // Runs before every size calculation and placement (responsive groups adjust here).
  virtual void BeforeLayout() {}
  virtual void Arrange() = 0;
  void LateUpdate() override;

  std::vector<Node*> LayoutChildren() const;
  // Fraction of free space put before the children along an axis (0 start, 0.5 centre, 1 end).
  float AlignmentFraction(int axis) const;
  // Distance from the rectangle's start edge (left, or top for axis 1) to the first child.
  float StartOffset(int axis, float requiredSpace) const;
  static void SetChildAlongAxis(Node& child, int axis, float position, float size);
  void CallBeforeLayout() const { const_cast<LayoutGroup*>(this)->BeforeLayout(); }
};

// Children side by side, left to right (horizontal) or top to bottom (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;   // set children's widths from their preferred sizes
  bool childControlHeight = false;
  bool childForceExpandWidth = false;  // share the free space out
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  float PreferredWidth() const override;
  float PreferredHeight() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void Arrange() override;

 private:
  float PreferredAlong(int axis) const;
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };  // which way consecutive cells run first
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  float PreferredWidth() const override;
  float PreferredHeight() const override;
  // Columns and rows the present children occupy.
  void CellCounts(int childCount, int& columns, int& rows) const;

 protected:
  void Arrange() override;
};

// Sizes its own rectangle to the preferred size of its content (a group or a label).
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Apply();

 protected:
  void LateUpdate() override;
};

class LayoutRebuilder {
 public:
  // Lays out every layout group and size fitter in the subtree at once, children first for
  // sizes and then parents first for placement.
  static void ForceRebuildLayoutImmediate(Node& root);
  // A node whose layout nobody above controls: it rebuilds its own layout tree each frame.
  static bool IsLayoutRoot(const Node& node);
  static void RebuildFrom(Node& layoutRoot);
};

}  // namespace Tovrin::Engine
