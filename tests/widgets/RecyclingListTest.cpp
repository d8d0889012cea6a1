#include "WidgetFixture.h"
#include "platform/widgets/RecyclingList.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

using namespace Tovrin::Engine;
using Tovrin::Testing::WidgetTest;

namespace {
// A pooled row source and a data source that remembers which item each row shows.
class Rows : public IRecyclingRowSource, public IRecyclingDataSource {
 public:
  explicit Rows(Node& home) : home_(home) {}
  Node& GetObject(int) override {
    if (!pool_.empty()) {
      Node* row = pool_.back();
      pool_.pop_back();
      row->SetActive(true);
      return *row;
    }
    ++made;
    Node& row = home_.AddChild("row");
    row.AddComponent<Image>();
    return row;
  }
  void ReturnObject(Node& row) override {
    row.SetActive(false);
    row.SetParent(home_, false);
    pool_.push_back(&row);
    shown.erase(&row);
  }
  void ProvideData(Node& row, int index) override {
    shown[&row] = index;
    ++binds;
    row.SetName(prefix + std::to_string(index));
  }
  std::map<Node*, int> shown;
  int made = 0, binds = 0;
  std::string prefix = "item ";

 private:
  Node& home_;
  std::vector<Node*> pool_;
};
}  // namespace

class RecyclingListTest : public WidgetTest {
 protected:
  void Build(bool horizontalList, int perLine) {
    Node& view = Panel("List", {40, 400}, {1000, 1000});
    view.AddComponent<RectMask2D>();
    list = &view.AddComponent<RecyclingList>();
    list->content = &view.AddChild("Content");
    list->horizontal = horizontalList;
    list->vertical = !horizontalList;
    list->cellSize = {300, 100};
    list->spacing = {20, 10};
    list->rowsPerLine = perLine;
    list->margin = 50;
    rows = std::make_unique<Rows>(engine->Root().AddChild("Pool"));
    list->rowSource = rows.get();
    list->dataSource = rows.get();
  }
  // Lines that can touch the view plus its margins, times the cells on a line.
  int MaxRows() const {
    float step = list->IsHorizontalList() ? 320 : 110;
    return (static_cast<int>(std::ceil((1000 + 2 * list->margin) / step)) + 1) * list->rowsPerLine;
  }
  // The world rectangle of the row showing `index`.
  Rect RowRect(int index) {
    Node* row = list->RowForIndex(index);
    if (!row) return {};
    auto c = row->WorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  RecyclingList* list = nullptr;
  std::unique_ptr<Rows> rows;
};

TEST_F(RecyclingListTest, TenThousandItemsNeverHoldMoreRowsThanTheViewNeeds) {
  Build(false, 1);
  list->SetTotalCount(10000);
  list->RefillCells(0);
  Frames(1);
  EXPECT_EQ(RowRect(0).y + RowRect(0).height, 1400);  // item 0 at the top of the view
  int most = 0;
  auto watch = [&] {
    most = std::max(most, list->RowCount());
    for (auto& [row, index] : rows->shown) ASSERT_EQ(list->RowForIndex(index), row);
  };
  for (int fling = 0; fling < 6; ++fling) {
    Drag({500, 500}, {500, 1300}, 4);
    for (int f = 0; f < 120; ++f) {
      Frames(1);
      watch();
    }
  }
  list->SetVerticalNormalizedPosition(0);  // the very end
  Frames(2);
  watch();
  EXPECT_NE(list->RowForIndex(9999), nullptr);
  EXPECT_LE(most, MaxRows());
  EXPECT_LE(rows->made, MaxRows());  // the same handful of rows, reused
  // Every row in view shows the item whose place it occupies.
  for (auto& [row, index] : rows->shown) {
    Rect r = RowRect(index);
    EXPECT_LT(r.y, 1400 + list->margin + 1);
    EXPECT_GT(r.y + r.height, 400 - list->margin - 1);
  }
}

TEST_F(RecyclingListTest, RefreshInPlaceKeepsTheScrollPositionAndRebindsRowsInView) {
  Build(false, 1);
  list->SetTotalCount(10000);
  list->RefillCells(0);
  list->SetVerticalNormalizedPosition(0.5f);
  Frames(2);
  Vec2 position = list->content->anchoredPosition();
  auto before = rows->shown;
  ASSERT_FALSE(before.empty());

  rows->prefix = "new ";
  int binds = rows->binds;
  list->RefreshCells();
  EXPECT_EQ(list->content->anchoredPosition(), position);
  EXPECT_EQ(rows->shown, before);  // the same rows on the same items
  EXPECT_EQ(rows->binds - binds, static_cast<int>(before.size()));
  for (auto& [row, index] : rows->shown) EXPECT_EQ(row->Name(), "new " + std::to_string(index));

  list->SetTotalCount(3);  // the data shrank
  list->RefreshCells();
  Frames(120);  // springs back to the top
  EXPECT_EQ(list->RowCount(), 3);
  EXPECT_NE(list->RowForIndex(2), nullptr);

  list->SetTotalCount(10000);
  list->RefillCells(500);  // refill puts the item's line at the top of the view
  Rect r = RowRect(500);
  EXPECT_NEAR(r.y + r.height, 1400, 0.01);
  list->ClearCells();
  EXPECT_EQ(list->RowCount(), 0);
  EXPECT_TRUE(rows->shown.empty());
}

TEST_F(RecyclingListTest, HorizontalGridFillsEachColumnFromTheTop) {
  Build(true, 3);
  list->SetTotalCount(400);
  list->RefillCells(0);
  Frames(1);
  Rect first = RowRect(0), below = RowRect(1), third = RowRect(2), next = RowRect(3);
  EXPECT_EQ(first.x, 40);
  EXPECT_EQ(first.y + first.height, 1400);
  EXPECT_EQ(below.x, first.x);
  EXPECT_EQ(below.y, first.y - 110);
  EXPECT_EQ(third.y, first.y - 220);
  EXPECT_EQ(next.x, first.x + 320);  // item 3 starts the second column
  EXPECT_EQ(next.y, first.y);

  Drag({900, 900}, {100, 900}, 8);
  Frames(120);
  EXPECT_GT(-list->content->anchoredPosition().x, 800);
  EXPECT_EQ(list->RowForIndex(0), nullptr);  // scrolled away and returned to the pool
  EXPECT_LE(list->RowCount(), MaxRows());
}

// Sources that walk the content's children (the tray matches pieces to its slots that way)
// rely on the rows being children in the order of their items, whichever way the list went.
TEST_F(RecyclingListTest, RowsAreTheContentsChildrenInItemOrder) {
  struct Case {
    const char* name;
    bool horizontalList;
    int perLine;
    Vec2 forward;  // finger travel that scrolls towards later items
  };
  const Case cases[] = {
      {"vertical list", false, 1, {0, 700}},
      {"horizontal grid", true, 2, {-700, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.horizontalList, c.perLine);
    list->SetTotalCount(500);
    list->RefillCells(100);
    Frames(1);
    auto inOrder = [&] {
      int previous = -1;
      for (size_t i = 0; i < list->content->ChildCount(); ++i) {
        Node& child = list->content->Child(i);
        auto it = rows->shown.find(&child);
        ASSERT_NE(it, rows->shown.end()) << child.Name();
        EXPECT_GT(it->second, previous) << "child " << i << " shows item " << it->second;
        previous = it->second;
      }
    };
    Vec2 centre{540, 900};
    for (Vec2 travel : {c.forward, -c.forward, -c.forward, c.forward}) {
      Drag(centre - travel * 0.5f, centre + travel * 0.5f, 5);
      for (int f = 0; f < 60; ++f) {
        Frames(1);
        inOrder();
      }
    }
    list->RefreshCells();
    inOrder();
    engine->Root().Find("List")->Destroy();
    engine->Root().Find("Pool")->Destroy();
    Frames(1);
  }
}
