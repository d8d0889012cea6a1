/*
 * Checks the Text widget by counting dark pixels in screenshots, by its measured sizes and by how
 * often it rasterises. The fixture lays a full-screen panel behind the labels, so dark pixels can
 * be put down to the text.
 */
#include "WidgetFixture.h"
#include "platform/widgets/text/Text.h"

using namespace Tovrin::Engine;
using Tovrin::Testing::WidgetTest;

namespace {
// Dark pixels of a frame inside a world rectangle.
int DarkPixels(const Tovrin::PixelBuffer& frame, Rect r) {
  int count = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      auto p = frame.At(x, y);
      if (p.r < 100 && p.g < 100 && p.b < 100) ++count;
    }
  return count;
}
}  // namespace

class TextTest : public WidgetTest {
 protected:
  Text& Label(const std::string& text, Vec2 at, Vec2 size) {
    Node& n = Place(engine->Root(), "Label", at, size);
    auto& t = n.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(60);
    return t;
  }
  void SetUp() override {
    WidgetTest::SetUp();
    auto& bg = Panel("Background", {0, 0}, {1080, 2400});
    bg.GetComponent<Image>()->raycastTarget = false;
  }
};

TEST_F(TextTest, DrawsInItsAlignedPlaceAndOnlyRasterisesWhenSomethingChanges) {
  Text& t = Label("Quirra Jigsaw", {100, 1000}, {900, 200});
  t.SetAlignment(TextAnchor::MiddleLeft);
  auto frame = engine->Screenshot();
  ASSERT_TRUE(frame);
  EXPECT_GT(DarkPixels(*frame, {100, 1000, 450, 200}), 500);  // the words start at the left
  EXPECT_EQ(DarkPixels(*frame, {800, 1000, 200, 200}), 0);
  EXPECT_EQ(DarkPixels(*frame, {100, 1220, 900, 200}), 0);  // nothing outside the rectangle

  engine->StepFrames(1);
  for (int i = 0; i < 5; ++i) engine->Screenshot();
  t.color = Color::FromHex("#CC2222");  // a tint is not a new picture
  engine->Screenshot();
  // Seven screenshots and a colour change have passed by now, yet the text was rasterised once.
  EXPECT_EQ(t.RenderCount(), 1);
  t.SetText("Quirra");
  engine->Screenshot();
  EXPECT_EQ(t.RenderCount(), 2);
}

TEST_F(TextTest, WrapsAtTheRectangleWidthAndMeasuresBoldWider) {
  const std::string words = "Mảnh ghép cuối cùng đã vào đúng chỗ của nó";
  Text& wrapped = Label(words, {0, 500}, {400, 100});
  Text& single = Label(words, {0, 800}, {400, 100});
  single.SetWrap(false);
  float line = single.PreferredHeight();
  EXPECT_GT(line, 40);
  // More than 2.5 times the height of one line means at least three lines.
  EXPECT_GT(wrapped.PreferredHeight(), 2.5f * line);  // several lines
  EXPECT_GT(single.PreferredWidth(), 400);            // one line, past the rectangle

  Text& bold = Label(words, {0, 1100}, {400, 100});
  bold.SetBold(true);
  // The bold label still wraps at 400, yet must measure wider than the unwrapped one, so the
  // preferred width is that of the unbroken line.
  EXPECT_GT(bold.PreferredWidth(), single.PreferredWidth());
  Text& empty = Label("", {0, 1400}, {400, 100});
  EXPECT_EQ(empty.PreferredHeight(), 0);
  EXPECT_TRUE(engine->Screenshot());  // an empty label draws nothing and does not fail
}
