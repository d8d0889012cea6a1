// Toasts: the queue, forced messages cutting in, and real-time timing.
#include <string>
#include <vector>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/widgets/text/Text.h"
#include "shell/popups/Toast.h"
#include "tests/shell_navigation/ShellTestSupport.h"

namespace {

using namespace QuirraStudios::QuirraJigsawPuzzle;
using Tovrin::Engine::Node;

// Toast::Show is static and is given no toast, so these tests depend on it finding this one,
// although its node starts switched off.
class ToastTest : public EngineTest {
 protected:
  ToastTest() {
    Node& n = canvas.AddChild("Toast");
    label = &n.AddChild("Message").AddComponent<Tovrin::Engine::Text>();
    toast = &n.AddComponent<Toast>();
    n.SetActive(false);
  }
  bool Active() const { return toast->node().ActiveSelf(); }
  float Alpha() const { return toast->fadeGroup ? toast->fadeGroup->alpha : 0; }
  // Steps real time and notes each text that became fully visible, in order.
  std::vector<std::string> Watch(float seconds, float dt = 0.02f) {
    std::vector<std::string> shown;
    for (float t = 0; t < seconds; t += dt) {
      engine.Step(dt);
      // Only the last entry is compared, so a text that stays up for many frames is noted once,
      // and one that returns after a different text is noted again. The same text shown twice in a
      // row also counts once.
      if (Active() && Alpha() >= 1 && (shown.empty() || shown.back() != label->text())) shown.push_back(label->text());
    }
    return shown;
  }
  Tovrin::Engine::Text* label = nullptr;
  Toast* toast = nullptr;
};

TEST_F(ToastTest, UnforcedMessagesFollowEachOtherThenTheToastGoesIdle) {
  EXPECT_TRUE(toast->QueueCompleted());
  Toast::Show("one", 1.0f, false);
  EXPECT_TRUE(Active());
  EXPECT_EQ(label->text(), "one");
  EXPECT_FLOAT_EQ(Alpha(), 0);
  Toast::Show("two", 1.0f, false);
  Toast::Show("three", 0.5f, false);
  EXPECT_EQ(label->text(), "one");
  EXPECT_EQ(Watch(1.2f), std::vector<std::string>{"one"});
  EXPECT_FALSE(toast->QueueCompleted());

  // Each fades out completely before the next one's text is put up.
  std::vector<std::string> order{label->text()};
  // The limit of 250 frames of 0.02 s, 5 s in all, ends the loop if the toast stays active, and
  // the checks below then fail. The text is read on every frame because Watch notes only full
  // opacity and would miss a swap made while the old message was still partly visible.
  for (int frame = 0; frame < 250 && Active(); ++frame) {
    engine.Step(0.02f);
    if (label->text() == order.back()) continue;
    EXPECT_LT(Alpha(), 0.01f) << label->text();
    order.push_back(label->text());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_FALSE(Active());
  EXPECT_TRUE(toast->QueueCompleted());
  EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(ToastTest, AForcedMessageCutsOffTheOneShowing) {
  Toast::Show("waiting", 2.5f, false);
  Watch(1.0f);  // in its wait, fully visible
  ASSERT_FLOAT_EQ(Alpha(), 1);
  Toast::Show("forced", 1.0f, true);
  EXPECT_EQ(label->text(), "forced");
  EXPECT_FLOAT_EQ(Alpha(), 1);  // fades in from where it was
  auto shown = Watch(1.3f);
  EXPECT_EQ(shown, std::vector<std::string>{"forced"});
  Watch(0.3f);
  EXPECT_FALSE(Active());  // the cut-off message is not shown again
  EXPECT_TRUE(toast->QueueCompleted());
}

TEST_F(ToastTest, AForcedMessageStillLetsOlderWaitingOnesGoFirst) {
  Toast::Show("showing", 2.5f, false);
  Toast::Show("queued", 0.5f, false);
  Watch(0.5f);
  // Forcing ends only the message on screen. "queued" was added earlier and takes its place at
  // once, and "forced" waits its turn behind it.
  Toast::Show("forced", 0.5f, true);
  EXPECT_EQ(label->text(), "queued");
  EXPECT_EQ(Watch(2.0f), (std::vector<std::string>{"queued", "forced"}));
  EXPECT_FALSE(Active());
}

TEST_F(ToastTest, RunsInRealTimeWhileTheGameIsStopped) {
  // At scale 0 game time stands still, so a fade or wait counted in it would not end. The scale
  // outlives the test body; the EngineTest destructor sets it back to 1 for the tests that follow.
  Tovrin::Engine::Time::SetTimeScale(0);
  Toast::Show("paused", 1.0f, false);
  EXPECT_EQ(Watch(1.3f), std::vector<std::string>{"paused"});
  Watch(0.2f);
  EXPECT_FALSE(Active());
  EXPECT_TRUE(toast->QueueCompleted());
}

// Uses the bare engine and canvas, without the toast node that ToastTest adds.
class NoToastTest : public EngineTest {};

TEST_F(NoToastTest, ShowingWithoutAToastOnlyLogs) {
  LogCapture log;
  Toast::Show("lost", 1.0f, true);
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Warning, "[Toast] no toast in the scene; \"lost\" is not shown"));
}

}  // namespace
