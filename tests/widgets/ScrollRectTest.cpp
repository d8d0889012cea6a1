#include "WidgetFixture.h"
#include "platform/widgets/ScrollRect.h"

#include <cmath>
#include <vector>

using namespace Tovrin::Engine;
using Tovrin::Testing::WidgetTest;

namespace {
// A derived view that records the drag steps it is given, as the snapping picker does.
class RecordingScroll : public ScrollRect {
 public:
  std::vector<std::string> steps;
  void OnBeginDrag(PointerEventData& d) override {
    steps.push_back("begin");
    ScrollRect::OnBeginDrag(d);
  }
  void OnDrag(PointerEventData& d) override {
    if (steps.empty() || steps.back() != "drag") steps.push_back("drag");
    ScrollRect::OnDrag(d);
  }
  void OnEndDrag(PointerEventData& d) override {
    steps.push_back("end");
    ScrollRect::OnEndDrag(d);
  }
};
}  // namespace

class ScrollRectTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Node& view = Panel("View", {100, 500}, {800, 1000});
    view.AddComponent<RectMask2D>();
    scroll = &view.AddComponent<RecordingScroll>();
    // A content 5000 tall hanging from the view's top edge.
    content = &view.AddChild("Content");
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 5000});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->onValueChanged.AddListener([this](Vec2 p) { positions.push_back(p); });
    Frames(1);
  }
  float Y() const { return content->anchoredPosition().y; }
  RecordingScroll* scroll = nullptr;
  Node* content = nullptr;
  std::vector<Vec2> positions;
};

TEST_F(ScrollRectTest, AFlingDeceleratesAndReportsVelocityAndTheEndOfTheDrag) {
  Drag({500, 700}, {500, 1300}, 6);  // 100 px a frame upwards
  EXPECT_EQ(scroll->steps, (std::vector<std::string>{"begin", "drag", "end"}));
  EXPECT_FALSE(scroll->IsDragging());
  float released = Y();
  float v0 = scroll->velocity().y;
  EXPECT_GT(v0, 2000);  // moving up, thousands of pixels a second
  EXPECT_EQ(scroll->velocity().x, 0);

  Frames(60);  // one second later a fraction decelerationRate of the speed is left
  float v1 = scroll->velocity().y;
  EXPECT_NEAR(v1 / v0, scroll->decelerationRate, 0.02);
  EXPECT_GT(Y(), released + 500);  // inertia carried the content on

  ASSERT_TRUE(engine->StepUntil([&] { return scroll->velocity().y == 0; }, 600));
  float stopped = Y();
  Frames(10);
  EXPECT_EQ(Y(), stopped);
  EXPECT_FALSE(positions.empty());
  EXPECT_LT(positions.back().y, 1.0f);  // no longer at the top
}

TEST_F(ScrollRectTest, AMoveBelowTheDragThresholdDoesNotScroll) {
  float small = engine->Events().dragThreshold * 0.5f;
  Drag({500, 700}, {500, 700 + small}, 3);
  EXPECT_TRUE(scroll->steps.empty());
  EXPECT_EQ(Y(), 0);
}

TEST_F(ScrollRectTest, PulledPastTheTopItSpringsBackElastically) {
  Drag({500, 1300}, {500, 700}, 6);  // pulls the top of the content down into the view
  EXPECT_LT(Y(), -100);
  EXPECT_GT(Y(), -600);  // rubber band: it moves less than the finger did
  Frames(90);
  EXPECT_NEAR(Y(), 0, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);
}

TEST_F(ScrollRectTest, NormalisedPositionAndStopMovement) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // top
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Y(), 4000, 0.01);  // bottom: 5000 content in a 1000 view
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(Y(), 3000, 0.01);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4);

  Drag({500, 700}, {500, 1300}, 6);
  EXPECT_GT(scroll->velocity().y, 0);
  scroll->StopMovement();
  float y = Y();
  Frames(5);
  EXPECT_EQ(Y(), y);
}

TEST_F(ScrollRectTest, DisablingStopsDragAndMomentum) {
  int started = 0, ended = 0;
  scroll->onDragStarted.AddListener([&] { ++started; });
  scroll->onDragEnded.AddListener([&] { ++ended; });
  Drag({500, 700}, {500, 1100}, 4, false);
  ASSERT_TRUE(scroll->IsDragging());
  scroll->SetEnabled(false);
  EXPECT_EQ(ended, 1);  // whoever heard the drag start hears it end
  scroll->SetEnabled(true);
  EXPECT_FALSE(scroll->IsDragging());
  EXPECT_EQ(scroll->velocity().y, 0);
  float y = Y();
  Input().InjectMove(0, {500, 1300});
  Frames(1);
  EXPECT_EQ(Y(), y);  // the rest of this touch no longer scrolls
  Input().InjectUp(0, {500, 1300});
  Frames(2);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ended, 1);
}
