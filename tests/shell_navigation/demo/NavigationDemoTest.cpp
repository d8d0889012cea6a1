// The navigation demo is usable by touch: both transitions, the popup with its closing toast,
// the loading overlay.
#include <gtest/gtest.h>

#include "app/NavigationDemo.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Node.h"
#include "platform/widgets/text/Text.h"
#include "shell/navigation/ViewOrder.h"

namespace {

using namespace Tovrin::Engine;
using namespace QuirraStudios::QuirraJigsawPuzzle;

// Drives a real engine that draws nothing by itself, so each test moves time only through Tap and
// Wait. The nodes are found by path below the demo root, and a renamed node breaks the tests that
// use its path.
class NavigationDemoTest : public ::testing::Test {
 protected:
  // The engine must be declared before demo, because demo points into its tree. Find may give
  // null, which only the first test checks before use.
  NavigationDemoTest() : engine(Options()) {
    BuildNavigationDemo(engine.Root());
    demo = engine.Root().Find("NavigationDemo");
    engine.StepFrames(2);
  }
  static EngineOptions Options() {
    EngineOptions options;
    options.drawEveryFrame = false;
    return options;
  }
  // Aims at the midpoint of two opposite corners and gives press and release two frames each. A
  // failed ASSERT leaves only this helper, so the calling test carries on.
  void Tap(const char* path) {
    Node* target = demo->Find(path);
    ASSERT_NE(target, nullptr) << path;
    auto c = target->WorldCorners();
    Vec2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    engine.GetInput().InjectDown(0, centre);
    engine.StepFrames(2);
    engine.GetInput().InjectUp(0, centre);
    engine.StepFrames(2);
  }
  // Counts 60 frames to a second and drops any fraction: 0.5 s gives 30 frames.
  void Wait(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60)); }
  // Reads the node's own flag, not its parents', and needs an existing path.
  bool Active(const char* path) { return demo->Find(path)->ActiveSelf(); }
  std::string TextOf(const char* path) { return demo->Find(path)->GetComponent<Text>()->text(); }
  View* Current() { return ViewOrder::GetCurrentView(100); }

  EngineCore engine;
  Node* demo = nullptr;
};

TEST_F(NavigationDemoTest, SwitchesScreensBothWays) {
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(Current()->node().Name(), "Home");
  Tap("Screens/Home/Slide to Detail");
  Wait(0.7f);
  EXPECT_EQ(Current()->node().Name(), "Detail");
  EXPECT_FALSE(Active("Screens/Home"));
  EXPECT_EQ(TextOf("Screens/Detail/Info/Text"), "Opened from Home with coin = 1");

  Tap("Screens/Detail/Fade to Home");
  Wait(0.4f);
  EXPECT_EQ(Current()->node().Name(), "Home");
  Tap("Screens/Home/Fade to Detail");
  Wait(0.4f);
  // The coin has grown from 1 to 2, so this text belongs to the second opening and not to the
  // first.
  EXPECT_EQ(TextOf("Screens/Detail/Info/Text"), "Opened from Home with coin = 2");
  Tap("Screens/Detail/Slide back");
  Wait(0.6f);
  EXPECT_EQ(Current()->node().Name(), "Home");
  EXPECT_FALSE(Active("Screens/Detail"));
}

TEST_F(NavigationDemoTest, PopupBlocksTheScreenAndToastsWhenClosed) {
  Tap("Screens/Home/Open popup");
  Wait(0.5f);
  EXPECT_TRUE(Active("Popups/DemoPopup"));
  Tap("Screens/Home/Slide to Detail");  // lands on the backdrop
  Wait(0.7f);
  EXPECT_EQ(Current()->node().Name(), "Home");
  Tap("Popups/DemoPopup/Panel/Close");
  Wait(0.5f);
  EXPECT_FALSE(Active("Popups/DemoPopup"));
  EXPECT_TRUE(Active("Toast"));
  EXPECT_EQ(TextOf("Toast/Message"), "The popup has closed");
}

TEST_F(NavigationDemoTest, LoadingOverlayComesAndGoes) {
  Tap("Screens/Home/Loading for 2 s");
  Wait(0.3f);
  EXPECT_TRUE(Active("Loading"));
  // With the 0.3 s before it this makes 2.5 s, or 150 frames, which leaves half a second beyond
  // the overlay's 2 s.
  Wait(2.2f);
  EXPECT_FALSE(Active("Loading"));
}

}  // namespace
