// Popups and the loading overlay: how they appear and disappear, when the closing callback
// runs, and what interrupting an animation does.
#include "platform/engine/Ease.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/LoadingRollingEffect.h"
#include "shell/popups/NormalPopup.h"
#include "tests/shell_navigation/ShellTestSupport.h"

namespace {

using namespace QuirraStudios::QuirraJigsawPuzzle;
using Tovrin::Engine::Ease;
using Tovrin::Engine::Evaluate;
using Tovrin::Engine::Node;

// Places a hidden popup between two siblings, at index 1 of 0 to 2, so that a move to the front on
// opening can be seen as index 2. The fixture keeps raw pointers into the node tree under canvas.
class PopupTest : public EngineTest {
 protected:
  PopupTest() {
    canvas.AddChild("Screen").StretchToParent();
    Node& n = canvas.AddChild("Popup");
    n.StretchToParent();
    Node& panel = n.AddChild("Panel");
    popup = &n.AddComponent<NormalPopup>();
    popup->panel = &panel;
    canvas.AddChild("Other");
    n.SetActive(false);
  }
  float Scale() const { return popup->panel->localScale().x; }
  // -1 lies outside the opacity range, so a fade group that does not exist yet fails the
  // comparison instead of being dereferenced.
  float Alpha() const { return popup->fadeGroup ? popup->fadeGroup->alpha : -1; }
  bool Active() const { return popup->node().ActiveSelf(); }
  NormalPopup* popup = nullptr;
};

TEST_F(PopupTest, OpensSpringingAndClosesThenCallsBackOnce) {
  int closed = 0;
  popup->OpenWithClosingCallback([&] { ++closed; });
  EXPECT_TRUE(Active());
  EXPECT_EQ(popup->node().SiblingIndex(), 2);  // drawn above its siblings
  EXPECT_FLOAT_EQ(Scale(), 0);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_TRUE(popup->fadeGroup->interactable);
  // This step only starts the animation; the 40 steps of 0.005 s then add 0.2 s, half of its 0.4
  // s.
  engine.Step(0.01f);
  engine.StepFrames(40, 0.005f);  // half-way
  EXPECT_NEAR(Scale(), Evaluate(Ease::OutBack, 0.5f), 2e-3f);
  EXPECT_GT(Scale(), 1);  // the overshoot
  EXPECT_NEAR(Alpha(), Evaluate(Ease::OutQuint, 0.5f), 2e-3f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FLOAT_EQ(Alpha(), 1);

  popup->Close();
  EXPECT_FALSE(popup->fadeGroup->interactable);
  EXPECT_FLOAT_EQ(Scale(), 1);
  engine.Step(0.01f);
  engine.StepFrames(40, 0.005f);
  // Half-way through, InBack is still below zero, so the panel is slightly larger than 1 before it
  // shrinks.
  EXPECT_NEAR(Scale(), 1 - Evaluate(Ease::InBack, 0.5f), 2e-3f);
  EXPECT_NEAR(Alpha(), 1 - Evaluate(Ease::InQuint, 0.5f), 2e-3f);
  EXPECT_TRUE(Active());
  EXPECT_EQ(closed, 0);
  Run(0.25f);
  EXPECT_FALSE(Active());
  EXPECT_EQ(closed, 1);
}

TEST_F(PopupTest, ClosingTwiceCallsBackOnceAtTheEndOfTheSecond) {
  int closed = 0;
  popup->OpenWithClosingCallback([&] { ++closed; });
  Run(0.5f);
  popup->Close();
  Run(0.2f);
  popup->Close();
  EXPECT_FLOAT_EQ(Scale(), 1);  // starts over
  // Now 0.5 s have passed since the first Close, more than the 0.4 s it takes, so a count of 0
  // shows that the second call dropped the first animation without running its callback. The next
  // 0.15 s bring the second closing to 0.45 s, past its end.
  Run(0.3f);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(Active());
  Run(0.15f);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Active());
}

TEST_F(PopupTest, ReopeningWhileClosingGrowsAgainAndReplacesTheCallback) {
  int first = 0, second = 0;
  popup->OpenWithClosingCallback([&] { ++first; });
  Run(0.5f);
  popup->Close();
  Run(0.2f);
  // Interrupts the closing about 0.2 s into its 0.4 s. The first callback is discarded, not
  // postponed: its count stays 0 even after the later Close has finished.
  popup->OpenWithClosingCallback([&] { ++second; });
  EXPECT_FLOAT_EQ(Scale(), 0);
  EXPECT_TRUE(popup->fadeGroup->interactable);
  Run(0.5f);
  EXPECT_TRUE(Active());
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_EQ(first, 0);
  popup->Close();
  Run(0.5f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // Opening without a callback clears the old one too.
  popup->Open();
  Run(0.5f);
  popup->Close();
  Run(0.5f);
  EXPECT_EQ(second, 1);
}

TEST_F(PopupTest, ACallbackMayReopenThePopup) {
  int reopenedClosings = 0;
  // The outer callback installs the inner one while it is itself running. If the popup hid itself
  // or cleared its callback after making the call, the reopening would be undone and the checks
  // below would fail.
  popup->OpenWithClosingCallback([&] { popup->OpenWithClosingCallback([&] { ++reopenedClosings; }); });
  Run(0.5f);
  popup->Close();
  Run(0.45f);  // closed: the callback opens it again
  Run(0.45f);
  EXPECT_TRUE(Active());
  EXPECT_FLOAT_EQ(Scale(), 1);
  popup->Close();
  Run(0.5f);
  EXPECT_EQ(reopenedClosings, 1);
  EXPECT_FALSE(Active());
}

class LoadingPopupTest : public EngineTest {
 protected:
  LoadingPopupTest() {
    Node& n = canvas.AddChild("Loading");
    n.StretchToParent();
    indicator = &n.AddChild("Indicator");
    indicator->AddComponent<LoadingRollingEffect>().rolling = indicator;
    overlay = &n.AddComponent<LoadingPopup>();
    n.SetActive(false);
  }
  float Alpha() const { return overlay->fadeGroup ? overlay->fadeGroup->alpha : -1; }
  bool Active() const { return overlay->node().ActiveSelf(); }
  LoadingPopup* overlay = nullptr;
  Node* indicator = nullptr;
};

TEST_F(LoadingPopupTest, FadesInAndOutAndIsFoundWhileHidden) {
  EXPECT_EQ(LoadingPopup::Instance(), overlay);
  overlay->SetActivePanel(true);
  EXPECT_TRUE(Active());
  EXPECT_FLOAT_EQ(Alpha(), 0);
  Run(0.25f);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  overlay->SetActivePanel(false);
  Run(0.1f);
  EXPECT_TRUE(Active());
  Run(0.15f);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FALSE(Active());
}

TEST_F(LoadingPopupTest, ClosingRightAfterOpeningFadesOutFromWhereItWas) {
  overlay->Open();
  Run(0.06f);
  // The loop below samples every frame, because a jump to full opacity before fading out would not
  // show in the final values.
  float reached = Alpha();
  EXPECT_GT(reached, 0);
  overlay->Close();
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    engine.Step(0.01f);
    highest = std::max(highest, Alpha());
  }
  EXPECT_LE(highest, reached);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FALSE(Active());
}

TEST_F(LoadingPopupTest, IndicatorTurnsClockwiseWhileShown) {
  overlay->Open();
  engine.Step(0.01f);
  // 80 steps of 0.005 s make 0.4 s, half a turn. The 160 steps further down make 0.8 s, a whole
  // turn, after which the angle reads -180 again and not -540.
  engine.StepFrames(80, 0.005f);
  EXPECT_NEAR(indicator->localRotation(), -180, 0.5f);  // linear, a turn every 0.8 s
  engine.StepFrames(160, 0.005f);
  EXPECT_NEAR(indicator->localRotation(), -180, 0.5f);  // one full turn later, restarted
  overlay->Close();
  Run(0.3f);
  overlay->Open();  // each showing starts again from zero
  EXPECT_FLOAT_EQ(indicator->localRotation(), 0);
  // Switched off directly, without Close: if the turning went on, 0.2 s would bring it to -90
  // degrees.
  overlay->node().SetActive(false);
  Run(0.2f);
  EXPECT_FLOAT_EQ(indicator->localRotation(), 0);  // no turning while hidden
}

}  // namespace
