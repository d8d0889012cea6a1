/*
 * Checks grid, vertical and horizontal layout groups by comparing the children's corners and sizes
 * with values worked out by hand. Each test builds a parent of known place and size, sets the
 * group's fields and adds children, then forces a rebuild or steps a frame before it measures.
 * World y grows upward, so rows further down have smaller y values.
 */
#include "WidgetFixture.h"
#include "platform/widgets/layout/LayoutGroup.h"

#include <vector>

using namespace Tovrin::Engine;
using Tovrin::Testing::WidgetTest;

namespace {
// Corner 1 is the top-left one, the point from which the expected positions are measured.
Vec2 TopLeft(Node& n) { return n.WorldCorners()[1]; }
}  // namespace

class LayoutTest : public WidgetTest {
 protected:
  // The children all start at the same place, so any spread between them comes from the layout.
  std::vector<Node*> Children(Node& parent, int n, Vec2 size) {
    std::vector<Node*> out;
    for (int i = 0; i < n; ++i) out.push_back(&Place(parent, "c" + std::to_string(i), {}, size));
    return out;
  }
};

TEST_F(LayoutTest, GridPlacesCellsRowByRowFromTheTopLeft) {
  Node& g = Place(engine->Root(), "Grid", {100, 1000}, {500, 600});  // top edge at y 1600
  auto& grid = g.AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 20};
  grid.padding = {5, 0, 7, 0};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  auto cells = Children(g, 7, {1, 1});
  LayoutRebuilder::ForceRebuildLayoutImmediate(g);  // no frame needed
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    int column = i % 3, row = i / 3;
    // A column step is 100 + 10 and a row step is 50 + 20. Cell 5 is in column 2, row 1: x is 105
    // + 220 = 325 and y is 1593 - 70 = 1523.
    EXPECT_EQ(TopLeft(*cells[i]), (Vec2{100 + 5 + column * 110.0f, 1600 - 7 - row * 70.0f}));
    EXPECT_EQ(cells[i]->Size(), (Vec2{100, 50}));
  }
  // Seven cells in three columns need three rows: 7 + 150 + 40 = 197.
  EXPECT_EQ(grid.PreferredHeight(), 7 + 3 * 50 + 2 * 20);
}

TEST_F(LayoutTest, GridStartCornerAndAxis) {
  struct Case {
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    Vec2 second;  // where cell 1 goes, as (column, row) from the top-left
  };
  const Case cases[] = {
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, {1, 0}},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, {0, 1}},
      {GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal, {0, 0}},
      {GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal, {1, 1}},
  };
  // Four cells fill a 2 by 2 grid whose top is at y 1200. From the upper right, cell 0 takes the
  // right column and cell 1 goes to the left one, (0, 0).
  for (const Case& c : cases) {
    Node& g = Place(engine->Root(), "Grid", {0, 1000}, {200, 200});
    auto& grid = g.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 100};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.startCorner = c.corner;
    grid.startAxis = c.axis;
    auto cells = Children(g, 4, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(g);
    EXPECT_EQ(TopLeft(*cells[1]), (Vec2{c.second.x * 100, 1200 - c.second.y * 100}));
    // The grid is removed and a frame stepped before the next case builds another at the same
    // place.
    g.Destroy();
    Frames(1);
  }
}

TEST_F(LayoutTest, VerticalGroupWithSizeFitterStacksChildrenAndFitsThem) {
  Node& column = Place(engine->Root(), "Column", {100, 1000}, {400, 10});
  auto& group = column.AddComponent<VerticalLayoutGroup>();
  group.padding = {5, 5, 5, 5};
  group.spacing = 10;
  group.childControlWidth = true;
  group.childForceExpandWidth = true;
  auto& fitter = column.AddComponent<ContentSizeFitter>();
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<Node*> kids{&Place(column, "a", {}, {50, 100}), &Place(column, "b", {}, {50, 200}),
                          &Place(column, "c", {}, {50, 50})};
  Frames(1);  // laid out in the frame without being asked
  EXPECT_EQ(column.Size().y, 5 + 100 + 10 + 200 + 10 + 50 + 5);
  // Read after the frame, because fitting has changed the column's height from 10 to 380.
  float top = column.WorldCorners()[1].y;
  EXPECT_EQ(TopLeft(*kids[0]), (Vec2{105, top - 5}));
  EXPECT_EQ(TopLeft(*kids[1]), (Vec2{105, top - 115}));
  // Top padding, two children and two gaps lie above it: 5 + 100 + 10 + 200 + 10 = 325.
  EXPECT_EQ(TopLeft(*kids[2]), (Vec2{105, top - 325}));
  EXPECT_EQ(kids[1]->Size().x, 390);  // stretched to the inner width

  kids[1]->SetActive(false);  // hidden children take no room
  // Hiding b takes away its 200 and one gap, so the height falls to 170 and c moves up to 115
  // below the top.
  LayoutRebuilder::ForceRebuildLayoutImmediate(column);
  EXPECT_EQ(column.Size().y, 5 + 100 + 10 + 50 + 5);
  EXPECT_EQ(TopLeft(*kids[2]), (Vec2{105, column.WorldCorners()[1].y - 115}));
}

TEST_F(LayoutTest, HorizontalGroupCentresChildrenItDoesNotSize) {
  Node& row = Place(engine->Root(), "Row", {0, 1000}, {1000, 200});
  auto& group = row.AddComponent<HorizontalLayoutGroup>();
  group.spacing = 20;
  group.childAlignment = TextAnchor::MiddleCenter;
  auto kids = Children(row, 3, {100, 50});
  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // 340 wide in all, centred in 1000: starts at 330; each child centred vertically.
  EXPECT_EQ(TopLeft(*kids[0]), (Vec2{330, 1125}));
  // Two steps of 100 + 20 put the third child at 330 + 240 = 570. Vertically (200 - 50) / 2 = 75
  // is left above each child, so its top is at 1200 - 75 = 1125.
  EXPECT_EQ(TopLeft(*kids[2]), (Vec2{570, 1125}));
  EXPECT_EQ(group.PreferredWidth(), 340);
}
