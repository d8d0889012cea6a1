/*
 * Checks how a node's anchors, pivot, scale and rotation turn into world corners, what reparenting
 * keeps, and how sibling order and paths behave. The expected corners are worked out by hand, so a
 * change in the order of scaling, turning and moving shows up as a wrong point.
 */
#include "EngineFixture.h"
#include "platform/engine/Node.h"

using namespace Tovrin::Engine;

// The default phone: 1080 layout units across 1080 device pixels, 2400 high.
TEST_F(EngineTest, WorldCornersFollowAnchorsPivotScaleAndRotation) {
  Node& panel = Root().AddChild("Panel");
  panel.SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});  // stretched across half the width
  panel.SetSizeDelta({0, 200});
  panel.SetPivot({0, 0});
  panel.SetAnchoredPosition({10, 20});
  // The anchors span x 270 to 810 at y 1200; a size delta of 0 keeps that width of 540, and the
  // offset (10, 20) puts the bottom-left pivot at (280, 1220).
  auto c = panel.WorldCorners();
  ExpectNear(c[0], {280, 1220});
  ExpectNear(c[2], {820, 1420});

  Node& box = panel.AddChild("Box");
  box.SetAnchors({1, 1}, {1, 1});
  box.SetPivot({0.5f, 0.5f});
  box.SetSizeDelta({100, 50});
  box.SetLocalScale({2, 1});
  box.SetLocalRotation(90);
  auto b = box.WorldCorners();
  // Centre at the panel's top-right corner; rotated a quarter turn: width 2*100 runs up.
  ExpectNear(box.Position(), {820, 1420});
  // The corner's offset (-50, -25) scales to (-100, -25), and the quarter turn makes it (25, -100)
  // from the centre.
  ExpectNear(b[0], {845, 1320});  // bottom-left corner of the box, rotated
  ExpectNear(b[2], {795, 1520});
  ExpectNear(box.InverseTransformPoint(box.TransformPoint({12, -7})), {12, -7}, 0.001f);
}

TEST_F(EngineTest, ReparentingKeepsWorldPlacementOrLocalValues) {
  Node& a = Root().AddChild("A");
  a.SetAnchoredPosition({100, 50});
  a.SetLocalScale(2);
  a.SetLocalRotation(30);
  Node& b = Root().AddChild("B");
  b.SetAnchoredPosition({-200, 300});
  Node& item = a.AddChild("Item");
  item.SetAnchoredPosition({40, -10});
  item.SetLocalRotation(15);
  auto before = item.WorldCorners();

  item.SetParent(b, true);
  auto after = item.WorldCorners();
  for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i], 0.05f);
  // 30 from A plus the item's own 15: B is neither turned nor scaled, so the local values must
  // take on the whole world rotation and scale.
  EXPECT_NEAR(item.localRotation(), 45, 0.01f);
  ExpectNear(item.localScale(), {2, 2}, 0.001f);

  Vec2 local = item.anchoredPosition();
  item.SetParent(a, false);
  ExpectNear(item.anchoredPosition(), local, 0.001f);
  EXPECT_EQ(item.Parent(), &a);
  EXPECT_EQ(item.SiblingIndex(), 0);
}

TEST_F(EngineTest, SiblingOrderAndPathLookup) {
  Node& list = Root().AddChild("List");
  Node& first = list.AddChild("First");
  Node& second = list.AddChild("Second");
  second.SetAsFirstSibling();
  EXPECT_EQ(&list.Child(0), &second);
  EXPECT_EQ(first.SiblingIndex(), 1);
  EXPECT_EQ(Root().Find("List/First"), &first);
  EXPECT_EQ(Root().Find("List/Missing"), nullptr);
  // The path leaves the root out, so Root().Find takes it unchanged.
  EXPECT_EQ(first.Path(), "List/First");
}
