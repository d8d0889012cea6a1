// Screen navigation: the current and previous screens, what each transition does to the
// screens' anchors, opacity, activity and interactability, and when values are handed over.
#include <memory>
#include <optional>

#include "platform/engine/Ease.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "shell/navigation/IViewTransferData.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/TopLevelTransition.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/navigation/View.h"
#include "shell/navigation/ViewOrder.h"
#include "tests/shell_navigation/ShellTestSupport.h"

namespace {

using namespace QuirraStudios::QuirraJigsawPuzzle;
using Tovrin::Engine::Ease;
using Tovrin::Engine::Evaluate;
using Tovrin::Engine::Node;
using Tovrin::Engine::Vec2;

// A screen that records what it was handed and how it looked at that moment.
class ReceivingView : public View, public IViewTransferData {
 public:
  struct Received {
    View* sender;
    const TransferDictionary* data;
    std::optional<int32_t> coin;
    bool activeThen;
    Vec2 anchorMinThen;
  };
  void OnViewTransferData(View* sender, const TransferDictionary* data) override {
    received.push_back({sender, data, data ? data->GetInt(TransferKeys::Coin) : std::nullopt,
                        node().ActiveInHierarchy(), node().anchorMin()});
  }
  std::vector<Received> received;
};

void ExpectAnchors(const View& view, Vec2 min, Vec2 max) {
  EXPECT_NEAR(view.node().anchorMin().x, min.x, 1e-4f);
  EXPECT_NEAR(view.node().anchorMin().y, min.y, 1e-4f);
  EXPECT_NEAR(view.node().anchorMax().x, max.x, 1e-4f);
  EXPECT_NEAR(view.node().anchorMax().y, max.y, 1e-4f);
}

class NavigationTest : public EngineTest {
 protected:
  template <typename T = View>
  T& MakeView(const std::string& name, int32_t layer = 0, bool active = false) {
    Node& n = canvas.AddChild(name);
    n.StretchToParent();
    n.AddComponent<Tovrin::Engine::Image>();
    T& view = n.AddComponent<T>();
    view.layer = layer;
    n.SetActive(active);
    return view;
  }
  // The first screen of a layer, as the main screen makes itself current when created.
  View& MakeHome(const std::string& name, int32_t layer = 0) {
    View& view = MakeView(name, layer, true);
    ViewOrder::SetCurrentView(view);
    return view;
  }
  static bool Interactable(View& v) { return v.FadeGroup().interactable; }
  static float Alpha(View& v) { return v.FadeGroup().alpha; }
  static bool Active(View& v) { return v.node().ActiveSelf(); }
};

TEST_F(NavigationTest, OpeningAndClosingWalksTheWayBack) {
  View& b = MakeHome("B");
  View& a = MakeView("A");
  View& c = MakeView("C");

  MoveTransition::Open(MoveTransitionType::Left, a, nullptr, true);
  EXPECT_EQ(ViewOrder::GetCurrentView(0), &a);
  EXPECT_EQ(ViewOrder::GetPreviousView(a), &b);
  EXPECT_TRUE(Active(a));
  ExpectAnchors(a, {1, 0}, {2, 1});
  Run(0.3f);
  EXPECT_FALSE(Interactable(a));
  EXPECT_FALSE(Interactable(b));
  EXPECT_TRUE(Active(b));  // still visible beneath the slide
  Run(0.35f);
  ExpectAnchors(a, {0, 0}, {1, 1});
  EXPECT_FLOAT_EQ(Alpha(a), 1);
  EXPECT_TRUE(Interactable(a));
  EXPECT_TRUE(Interactable(b));
  EXPECT_FALSE(Active(b));

  MoveTransition::Open(MoveTransitionType::Up, c, nullptr, true);
  EXPECT_GT(c.node().SiblingIndex(), a.node().SiblingIndex());
  Run(0.65f);
  EXPECT_EQ(ViewOrder::GetPreviousView(c), &a);
  EXPECT_FALSE(Active(a));

  // Closing C shows A at once, at the opacity it had, beneath C sliding away.
  MoveTransition::Close(MoveTransitionType::Up, c, nullptr, true);
  EXPECT_EQ(ViewOrder::GetCurrentView(0), &a);
  EXPECT_TRUE(Active(a));
  EXPECT_FLOAT_EQ(Alpha(a), 1);
  EXPECT_GT(c.node().SiblingIndex(), a.node().SiblingIndex());
  Run(0.25f);
  EXPECT_FALSE(Interactable(a));
  EXPECT_FALSE(Interactable(c));
  Run(0.3f);
  ExpectAnchors(c, {0, -1}, {1, 0});
  EXPECT_FALSE(Active(c));
  EXPECT_TRUE(Interactable(a));
  EXPECT_EQ(ViewOrder::GetPreviousView(c), &a);  // closing keeps the records

  // A was opened with Left: it leaves to the right and stays transparent and inactive.
  MoveTransition::Close(MoveTransitionType::Left, a, nullptr, true);
  EXPECT_EQ(ViewOrder::GetCurrentView(0), &b);
  Run(0.55f);
  ExpectAnchors(a, {1, 0}, {2, 1});
  EXPECT_FLOAT_EQ(Alpha(a), 0);
  EXPECT_FALSE(Active(a));
  EXPECT_EQ(a.node().anchoredPosition(), (Vec2{0, 0}));
  EXPECT_TRUE(Active(b));
  EXPECT_TRUE(Interactable(b));
  EXPECT_TRUE(Interactable(a));
}

TEST_F(NavigationTest, MoveOpenOfTheCurrentScreenOnlyWarns) {
  View& home = MakeHome("Home");
  LogCapture log;
  MoveTransition::Open(MoveTransitionType::Left, home, nullptr, true);
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Warning, "Home view already opened!"));
  EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
  ExpectAnchors(home, {0, 0}, {1, 1});
  EXPECT_TRUE(Interactable(home));
  EXPECT_EQ(ViewOrder::GetPreviousView(home), nullptr);
}

TEST_F(NavigationTest, TransitionsBetweenLayersAreRefused) {
  View& home = MakeHome("Home", 0);
  View& other = MakeView("Other", 1);
  struct Case {
    const char* name;
    void (*run)(View& open, View& close);
    const char* error;
  };
  const Case cases[] = {
      {"move open", [](View& o, View& c) { MoveTransition::Open(MoveTransitionType::Up, o, &c, nullptr, true); },
       "[MoveTransition] Other layer and Home layer are difference. (1 != 0)"},
      {"move close", [](View& o, View& c) { MoveTransition::Close(MoveTransitionType::Up, c, &o, nullptr, true); },
       "[MoveTransition] Other layer and Home layer are difference. (1 != 0)"},
      {"fade open", [](View& o, View& c) { TopLevelTransition::Open(o, &c, nullptr, true); },
       "[TopLevelTransition] Other layer and Home layer are difference. (1 != 0)"},
      {"record", [](View& o, View& c) { ViewOrder::AddViewOrder(o, c); },
       "Other layer and Home layer are difference. (1 != 0)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LogCapture log;
    k.run(other, home);
    EXPECT_TRUE(log.Has(Tovrin::Log::Level::Error, k.error));
    EXPECT_EQ(ViewOrder::GetCurrentView(0), &home);
    EXPECT_EQ(ViewOrder::GetCurrentView(1), nullptr);
    EXPECT_EQ(ViewOrder::GetPreviousView(other), nullptr);
    EXPECT_FALSE(Active(other));
    EXPECT_TRUE(Active(home));
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
  }
}

TEST_F(NavigationTest, ValuesAreHandedOverBeforeAnythingMoves) {
  View& home = MakeHome("Home");
  auto& detail = MakeView<ReceivingView>("Detail");
  TransferDictionary data;
  data.SetInt(TransferKeys::Coin, 120);

  MoveTransition::Open(MoveTransitionType::Left, detail, &data, true);
  ASSERT_EQ(detail.received.size(), 1u);
  EXPECT_EQ(detail.received[0].sender, &home);
  EXPECT_EQ(detail.received[0].data, &data);
  EXPECT_EQ(detail.received[0].coin, 120);
  EXPECT_TRUE(detail.received[0].activeThen);
  EXPECT_EQ(detail.received[0].anchorMinThen, (Vec2{0, 0}));  // not yet placed off-screen
  Run(0.65f);

  // Coming back to a receiver hands it the closing screen and no values.
  auto& play = MakeView<ReceivingView>("Play");
  TopLevelTransition::Open(play, &data, true);
  ASSERT_EQ(play.received.size(), 1u);
  EXPECT_EQ(play.received[0].sender, &detail);
  Run(0.35f);
  MoveTransition::Close(MoveTransitionType::Up, play, &detail, nullptr, true);
  ASSERT_EQ(detail.received.size(), 2u);
  EXPECT_EQ(detail.received[1].sender, &play);
  EXPECT_EQ(detail.received[1].data, nullptr);
}

TEST_F(NavigationTest, FadeOpenDimsThenGrowsTheNewScreen) {
  View& discover = MakeHome("Discover", 1);
  View& mine = MakeView("MyPuzzles", 1);
  TopLevelTransition::Open(mine, nullptr, true);
  EXPECT_FLOAT_EQ(Alpha(mine), 0);
  EXPECT_NEAR(mine.node().localScale().x, 0.92f, 1e-5f);
  EXPECT_GT(mine.node().SiblingIndex(), discover.node().SiblingIndex());
  EXPECT_FALSE(Interactable(mine));
  EXPECT_FALSE(Interactable(discover));
  Run(0.06f);
  EXPECT_TRUE(Active(discover));
  Run(0.05f);  // past the 0.09 s dimming: the tab left is switched off
  EXPECT_FALSE(Active(discover));
  EXPECT_NEAR(Alpha(discover), 0.6f, 1e-4f);
  Run(0.22f);
  EXPECT_FLOAT_EQ(mine.node().localScale().x, 1);
  EXPECT_FLOAT_EQ(Alpha(mine), 1);
  EXPECT_TRUE(Interactable(mine));
  EXPECT_FLOAT_EQ(Alpha(discover), 1);
  EXPECT_TRUE(Interactable(discover));
  EXPECT_EQ(ViewOrder::GetPreviousView(mine), &discover);
}

TEST_F(NavigationTest, FadeOpenOfTheCurrentTabStillAnimates) {
  View& discover = MakeHome("Discover", 1);
  TopLevelTransition::Open(discover, nullptr, true);
  EXPECT_NEAR(discover.node().localScale().x, 0.92f, 1e-5f);
  EXPECT_GT(engine.Tweens().ActiveCount(), 0);
  Run(0.2f);
  EXPECT_LT(discover.node().localScale().x, 1);
  Run(0.15f);
  EXPECT_TRUE(Active(discover));
  EXPECT_FLOAT_EQ(discover.node().localScale().x, 1);
  EXPECT_FLOAT_EQ(Alpha(discover), 1);
  EXPECT_TRUE(Interactable(discover));
  EXPECT_EQ(ViewOrder::GetCurrentView(1), &discover);
}

// Samples each animation half-way through: the curves and durations, and the tag each runs under.
TEST_F(NavigationTest, TransitionsFollowTheirCurvesAndTags) {
  struct Case {
    const char* name;
    const char* tag;
    float duration;
    float sampleAt;
    float expectedAnchorMinX;  // of the moving screen (NAN: not checked)
    float expectedAlpha;
    float expectedScale;
  };
  const float h = 0.3f;
  const Case cases[] = {
      {"move open Left", "movetransition", 0.6f, h, 1 - Evaluate(Ease::OutQuart, h / 0.6f),
       Evaluate(Ease::OutQuart, h / 0.6f), 1},
      {"move close Right", "movetransition", 0.5f, 0.25f, -Evaluate(Ease::OutQuart, 0.5f),
       1 - Evaluate(Ease::InQuint, 0.5f), 1},
      {"fade open (growing)", "topleveltransition", 0.3f, 0.09f + 0.105f, 0, Evaluate(Ease::OutCubic, 0.5f),
       0.92f + 0.08f * Evaluate(Ease::OutCubic, 0.5f)},
  };
  for (int i = 0; i < 3; ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(k.name);
    View& home = MakeHome("Home" + std::to_string(i), 10 + i);
    View& next = MakeView("Next" + std::to_string(i), 10 + i);
    next.FadeGroup().alpha = 0;  // as a screen closed before
    View* moving = &next;
    if (i == 0) MoveTransition::Open(MoveTransitionType::Left, next, nullptr, true);
    if (i == 1) {
      home.FadeGroup().alpha = 1;
      MoveTransition::Close(MoveTransitionType::Right, home, &next, nullptr, true);
      moving = &home;
    }
    if (i == 2) TopLevelTransition::Open(next, nullptr, true);
    engine.Step(0.01f);  // the animation starts in this frame
    engine.StepFrames(static_cast<int>(k.sampleAt / 0.005f + 0.5f), 0.005f);
    EXPECT_NEAR(moving->node().anchorMin().x, k.expectedAnchorMinX, 2e-3f);
    EXPECT_NEAR(Alpha(*moving), k.expectedAlpha, 2e-3f);
    EXPECT_NEAR(moving->node().localScale().x, k.expectedScale, 2e-3f);
    // The running animation carries the tag; completing it by tag finishes the transition.
    EXPECT_EQ(Tovrin::Engine::Tweens::KillTag(k.tag, true), 1);
    EXPECT_TRUE(Interactable(*moving));
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
  }
}

TEST_F(NavigationTest, ReturningToAnExplicitScreenLeavesTheRecordsAlone) {
  View& main = MakeHome("Main");
  View& loading = MakeView("Loading");
  View& play = MakeView("Play");
  View& victory = MakeView("Victory");
  MoveTransition::Open(MoveTransitionType::Left, loading, nullptr, true);
  Run(0.65f);
  TopLevelTransition::Open(play, nullptr, true);
  Run(0.35f);
  MoveTransition::Open(MoveTransitionType::Up, victory, nullptr, true);
  Run(0.65f);
  View* mainPrevious = ViewOrder::GetPreviousView(main);

  MoveTransition::Close(MoveTransitionType::Right, victory, &main, nullptr, true);
  Run(0.55f);
  EXPECT_EQ(ViewOrder::GetCurrentView(0), &main);
  EXPECT_EQ(ViewOrder::GetPreviousView(main), mainPrevious);
  EXPECT_EQ(ViewOrder::GetPreviousView(victory), &play);
  EXPECT_EQ(ViewOrder::GetPreviousView(play), &loading);
  EXPECT_TRUE(Active(main));
  EXPECT_FALSE(Active(play));
  EXPECT_FALSE(Active(loading));
  EXPECT_FALSE(Active(victory));
}

// A second transition while one is still running must not leave a screen switched off.
TEST_F(NavigationTest, InterruptedTransitionsLeaveTheRightScreenShowing) {
  View& home = MakeHome("Home");
  View& detail = MakeView("Detail");

  // Back pressed while the screen is still sliding in.
  MoveTransition::Open(MoveTransitionType::Left, detail, nullptr, true);
  Run(0.1f);
  MoveTransition::Close(MoveTransitionType::Left, detail, nullptr, true);
  Run(0.55f);
  EXPECT_TRUE(Active(home));
  EXPECT_TRUE(Interactable(home));
  EXPECT_FALSE(Active(detail));

  // Opened again while it is still sliding out: it stays visible on its way in.
  MoveTransition::Open(MoveTransitionType::Left, detail, nullptr, true);
  Run(0.1f);
  MoveTransition::Close(MoveTransitionType::Left, detail, nullptr, true);
  Run(0.1f);
  MoveTransition::Open(MoveTransitionType::Left, detail, nullptr, true);
  Run(0.3f);
  EXPECT_TRUE(Active(detail));
  EXPECT_FALSE(Interactable(home));
  EXPECT_LT(detail.node().anchorMin().x, 0.5f);
  Run(0.35f);
  ExpectAnchors(detail, {0, 0}, {1, 1});
  EXPECT_TRUE(Active(detail));
  EXPECT_FLOAT_EQ(Alpha(detail), 1);
  EXPECT_FALSE(Active(home));
  EXPECT_EQ(ViewOrder::GetCurrentView(0), &detail);
}

// A bottom tab can be pressed while a screen of the tab layer is still sliding, and a screen
// can slide in over a tab that is still fading in: the second transition must not be undone by
// the first one's end.
TEST_F(NavigationTest, ATransitionOfTheOtherKindStillRunningEndsFirst) {
  struct Case {
    const char* name;
    void (*first)(View& to);
    void (*second)(View& to);
    float midway;  // into the second one, before its end (and after a fade's would-be end)
  };
  const Case cases[] = {
      {"fade during a slide",
       [](View& to) { MoveTransition::Open(MoveTransitionType::Up, to, nullptr, true); },
       [](View& to) { TopLevelTransition::Open(to, nullptr, true); }, 0.2f},
      {"slide during a fade",
       [](View& to) { TopLevelTransition::Open(to, nullptr, true); },
       [](View& to) { MoveTransition::Open(MoveTransitionType::Left, to, nullptr, true); }, 0.35f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View& tab = MakeHome(std::string("Tab ") + c.name);
    View& middle = MakeView(std::string("Middle ") + c.name);
    View& last = MakeView(std::string("Last ") + c.name);
    c.first(middle);
    Run(0.05f);
    c.second(last);
    Run(c.midway);
    EXPECT_FALSE(Interactable(middle));  // the screen being left ignores touches until the end
    Run(1.0f);
    EXPECT_EQ(ViewOrder::GetCurrentView(0), &last);
    EXPECT_TRUE(Active(last));
    EXPECT_TRUE(Interactable(last));
    EXPECT_FLOAT_EQ(Alpha(last), 1);
    EXPECT_FALSE(Active(middle));  // not switched on again beneath the screen now shown
    EXPECT_FALSE(Active(tab));
  }
}

TEST_F(NavigationTest, FreedScreensReadAsAbsent) {
  View& home = MakeHome("Home", 7);
  View& detail = MakeView("Detail", 7);
  ViewOrder::SetCurrentView(detail);
  ViewOrder::AddViewOrder(detail, home);
  home.node().Destroy();
  engine.StepFrames(1);
  EXPECT_EQ(ViewOrder::GetPreviousView(detail), nullptr);
  detail.node().Destroy();
  engine.StepFrames(1);
  EXPECT_EQ(ViewOrder::GetCurrentView(7), nullptr);
}

}  // namespace
