// On a tablet the canvas is scaled (device pixels per layout unit > 1): widgets work in
// layout units while fingers move in device pixels.
#include "WidgetFixture.h"
#include "platform/widgets/RecyclingList.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/text/Text.h"

using namespace Tovrin::Engine;
using Tovrin::Testing::WidgetTest;

class TabletTest : public WidgetTest {
 protected:
  Tovrin::DeviceProfile Device() const override { return Tovrin::DeviceProfile::Tablet(); }
  float Scale() const { return engine->CanvasScale(); }
};

TEST_F(TabletTest, ADragMovesTheContentByTheFingersPathInLayoutUnits) {
  ASSERT_GT(Scale(), 1.2f);
  Node& view = Panel("View", {0, 300}, {1080, 1000});
  auto& scroll = view.AddComponent<ScrollRect>();
  Node& content = view.AddChild("Content");
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 5000});
  scroll.content = &content;
  scroll.horizontal = false;
  scroll.inertia = false;
  Frames(1);
  // Four steps of 100 layout units; the drag starts at the first step, so three count.
  float step = 100 * Scale();
  Vec2 from{500 * Scale(), 700 * Scale()};
  Drag(from, from + Vec2{0, 4 * step}, 4);
  EXPECT_NEAR(content.anchoredPosition().y, 300, 0.5f);
}

TEST_F(TabletTest, LabelsMeasureTheSameInLayoutUnitsAndDrawAtDeviceResolution) {
  Node& n = Place(engine->Root(), "Label", {0, 1000}, {1000, 100});
  auto& text = n.AddComponent<Text>();
  text.SetFontSize(60);
  text.SetText("Mảnh ghép");
  float width = text.PreferredWidth();
  engine->Screenshot();
  ASSERT_NE(text.MainTexture(), nullptr);
  EXPECT_NEAR(text.MainTexture()->Width(), width * Scale(), 2);  // one texel per device pixel
  EXPECT_GT(width, 200);
  EXPECT_LT(width, 400);
}

TEST_F(TabletTest, ARecyclingListFillsTheScaledViewWithRowsAtTheirPlaces) {
  Node& view = Panel("List", {0, 0}, {1080, 1200});
  view.AddComponent<RectMask2D>();
  auto& list = view.AddComponent<RecyclingList>();
  list.content = &view.AddChild("Content");
  list.cellSize = {1080, 100};
  struct Source : IRecyclingRowSource, IRecyclingDataSource {
    Node* home = nullptr;
    Node& GetObject(int) override { return home->AddChild("row"); }
    void ReturnObject(Node& row) override { row.Destroy(); }
    void ProvideData(Node&, int) override {}
  } source;
  source.home = &engine->Root();
  list.rowSource = &source;
  list.dataSource = &source;
  list.SetTotalCount(1000);
  list.RefillCells(0);
  EXPECT_EQ(list.RowCount(), 12);  // 1200 units of view, 100 a row
  auto corners = list.RowForIndex(11)->WorldCorners();
  EXPECT_NEAR(corners[0].y, 0, 0.5f);
}
