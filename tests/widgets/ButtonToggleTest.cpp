/*
 * Sends touches through the engine's input to buttons and toggles and checks which events come
 * out. Button tests count clicks, presses and releases through listeners, while toggle tests
 * record each change in order with the toggle it came from. Input is injected first and takes
 * effect when frames are stepped, so the checks follow the frames.
 */
#include "WidgetFixture.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Toggle.h"

#include <vector>

using namespace Tovrin::Engine;
using Tovrin::Testing::WidgetTest;

namespace {
struct Counts {
  int clicks = 0, presses = 0, releases = 0;
};

// The listeners keep a reference to the counts, which must therefore outlive any event of the
// button.
void Count(Button& b, Counts& c) {
  b.onClick.AddListener([&c] { ++c.clicks; });
  b.onPress.AddListener([&c] { ++c.presses; });
  b.onRelease.AddListener([&c] { ++c.releases; });
}
}  // namespace

class ButtonTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The button covers x 100 to 300 and y 100 to 200; the points used by the tests are inside or
    // outside this rectangle.
    Node& n = Panel("Button", {100, 100}, {200, 100});
    button = &n.AddComponent<Button>();
    Count(*button, counts);
    Frames(1);
  }
  Button* button = nullptr;
  Counts counts;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOverTheButton) {
  struct Case {
    const char* name;
    Vec2 down, up;
    int clicks, presses, releases;
  };
  const Case cases[] = {
      {"inside, inside", {150, 150}, {250, 180}, 1, 1, 1},
      {"inside, released outside", {150, 150}, {150, 400}, 0, 1, 1},
      {"outside, released inside", {150, 400}, {150, 150}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned in place, since the listeners still point at this same object.
    counts = {};
    Input().InjectDown(0, c.down);
    Frames(1);
    EXPECT_EQ(counts.clicks, 0);  // nothing counts before the release
    Input().InjectMove(0, c.up);
    Frames(1);
    // The finger lifts at the point it has moved to. A press that began inside still gets its
    // release when it ends outside, but no click; one that began outside gives no event at all.
    Input().InjectUp(0, c.up);
    Frames(1);
    EXPECT_EQ(counts.clicks, c.clicks);
    EXPECT_EQ(counts.presses, c.presses);
    EXPECT_EQ(counts.releases, c.releases);
  }
}

TEST_F(ButtonTest, NotInteractableOrForbiddenByAFadeGroupDoesNothing) {
  button->SetInteractable(false);
  Tap({150, 150});
  EXPECT_EQ(counts.clicks + counts.presses, 0);

  // Switched back on first, so that only the group can stop the next tap.
  button->SetInteractable(true);
  auto& group = button->node().AddComponent<CanvasGroup>();
  group.interactable = false;
  Tap({150, 150});
  EXPECT_EQ(counts.clicks + counts.presses, 0);

  group.interactable = true;
  Tap({150, 150});
  EXPECT_EQ(counts.clicks, 1);
}

// The pressed look goes into tint and the base colour stays in color. Were the press to save and
// restore color instead, the change made during the press would be lost.
TEST_F(ButtonTest, PressTintsTheGraphicAndLeavesItsColourAlone) {
  auto* image = button->node().GetComponent<Image>();
  image->color = Color::FromHex("#336699");
  button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  Input().InjectDown(0, {150, 150});
  Frames(1);
  EXPECT_EQ(image->tint, (Color{0.5f, 0.5f, 0.5f, 1}));
  image->color = Color::FromHex("#112233");  // game code may change the colour meanwhile
  Input().InjectUp(0, {150, 150});
  Frames(1);
  EXPECT_EQ(image->tint, Color::White());
  EXPECT_EQ(image->color, Color::FromHex("#112233"));
}

TEST_F(ButtonTest, AButtonInsideAScrollViewLosesItsClickWhenTheFingerDrags) {
  Node& view = Panel("View", {0, 500}, {1080, 1000});
  auto& scroll = view.AddComponent<ScrollRect>();
  // The content's top meets the view's top: 500 - 2000 + 3000 = 1500. The inner button then spans
  // y 1000 to 1200 on screen, so the drag begins on it at 1100.
  Node& content = Place(view, "Content", {0, -2000}, {1080, 3000});
  scroll.content = &content;
  scroll.horizontal = false;
  Node& inner = Place(content, "Inner", {100, 2500}, {300, 200});
  inner.AddComponent<Image>();
  auto& innerButton = inner.AddComponent<Button>();
  Counts c;
  Count(innerButton, c);
  Frames(1);
  Drag({200, 1100}, {200, 1300}, 4);
  EXPECT_EQ(c.presses, 1);
  EXPECT_EQ(c.releases, 1);
  EXPECT_EQ(c.clicks, 0);
  // The finger travels 200 units and the check asks for more than 100, so the content need not
  // follow the finger's whole way.
  EXPECT_GT(content.anchoredPosition().y, -2000 + 100);  // the view scrolled instead
}

// Each case turns the button off in a different way during a press and on again after the finger
// has lifted. The later checks show that neither the lift nor the return adds a second release or
// a click.
TEST_F(ButtonTest, APressCutShortByDisablingIsReleasedOnce) {
  struct Case {
    const char* name;
    void (*off)(Button&);
    void (*on)(Button&);
  };
  const Case cases[] = {
      {"not interactable", [](Button& b) { b.SetInteractable(false); }, [](Button& b) { b.SetInteractable(true); }},
      {"component disabled", [](Button& b) { b.SetEnabled(false); }, [](Button& b) { b.SetEnabled(true); }},
      {"object deactivated", [](Button& b) { b.node().SetActive(false); }, [](Button& b) { b.node().SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    counts = {};
    Input().InjectDown(0, {150, 150});
    Frames(1);
    ASSERT_EQ(counts.presses, 1);
    c.off(*button);
    Frames(1);
    EXPECT_EQ(counts.releases, 1);  // every press hears its end, so press looks never stick
    EXPECT_FALSE(button->IsPressed());
    // The finger is lifted while the button is off, so no touch is left held for the next case.
    Input().InjectUp(0, {150, 150});
    Frames(1);
    c.on(*button);
    Frames(1);
    EXPECT_EQ(counts.releases, 1);
    EXPECT_EQ(counts.clicks, 0);
    EXPECT_EQ(button->node().GetComponent<Image>()->tint, Color::White());
  }
}

class ToggleTest : public WidgetTest {
 protected:
  Toggle& MakeToggle(const std::string& name, float x) {
    Node& n = Panel(name, {x, 100}, {100, 100});
    Node& check = Place(n, "Check", {25, 25}, {50, 50});
    auto& t = n.AddComponent<Toggle>();
    t.graphic = &check.AddComponent<Image>();
    // All toggles of a test write to one list, which keeps the order of changes between them as
    // well as their values.
    t.onValueChanged.AddListener([this, &t](bool on) { changes.push_back({&t, on}); });
    return t;
  }
  std::vector<std::pair<Toggle*, bool>> changes;
};

TEST_F(ToggleTest, ClickFlipsAndNotifiesWhileSetWithoutNotifyStaysQuiet) {
  Toggle& t = MakeToggle("Sound", 100);
  Frames(1);
  Tap({150, 150});
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(t.graphic->Enabled());

  changes.clear();
  // The tap left the toggle on, so these three calls each change its state, and the check mark
  // must follow although no listener hears of it.
  t.SetIsOnWithoutNotify(false);
  t.SetIsOnWithoutNotify(true);
  t.SetIsOnWithoutNotify(false);
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(t.isOn());
  EXPECT_FALSE(t.graphic->Enabled());

  t.SetIsOn(false);  // no change, no notification
  EXPECT_TRUE(changes.empty());
  t.SetIsOn(true);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0].second);
}

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
  auto& groupNode = engine->Root().AddChild("Group");
  auto& group = groupNode.AddComponent<ToggleGroup>();
  Toggle& month = MakeToggle("Month", 100);
  Toggle& all = MakeToggle("AllTime", 300);
  month.SetGroup(&group);
  all.SetGroup(&group);
  // Month starts on without a notification, so the list holds only what the tap causes.
  month.SetIsOnWithoutNotify(true);
  Frames(1);

  Tap({350, 150});
  EXPECT_TRUE(all.isOn());
  EXPECT_FALSE(month.isOn());
  ASSERT_EQ(changes.size(), 2u);  // the other one went off, then this one on
  EXPECT_EQ(changes[0], std::make_pair(&month, false));
  EXPECT_EQ(changes[1], std::make_pair(&all, true));

  changes.clear();
  // A lone toggle would flip off here; in this group that would leave none on.
  Tap({350, 150});  // the one that is on stays on
  EXPECT_TRUE(all.isOn());
  EXPECT_TRUE(changes.empty());
}
