// The tracking-consent step of start-up: inert on Android and the desktop, asking through the
// note popup and the system prompt where a platform has one.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ads/TrackingConsent.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "services/RequestATTPopup.h"
#include "services/TrackingConsentStep.h"
#include "shell/popups/PopupManager.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;
using Tovrin::Platform::TrackingConsent;
using Tovrin::Platform::TrackingStatus;

// A platform with a prompt whose player answers "authorized" a frame after being asked.
class PromptingConsent final : public TrackingConsent {
 public:
  bool HasPrompt() const override { return true; }
  // The answer is queued with its own copy of done, so it comes from a later Step and never inside
  // the call, as with a real system prompt.
  void QueryStatus(std::function<void(TrackingStatus)> done) override { pending.push_back([done] { done(TrackingStatus::NotDetermined); }); }
  void RequestAuthorization(std::function<void(TrackingStatus)> done) override {
    ++prompts;
    pending.push_back([done] { done(TrackingStatus::Authorized); });
  }
  void Step() {
    // The queue is moved out before the loop because an answer may ask the next question and push
    // to pending while the loop runs. That new entry waits for the next Step, so a status query
    // and the prompt that follows it take at least two steps.
    auto due = std::move(pending);
    pending.clear();
    for (auto& f : due) f();
  }
  std::vector<std::function<void()>> pending;
  int prompts = 0;
};

class TrackingConsentTest : public ::testing::Test {
 protected:
  TrackingConsentTest() : engine(Options()) {}
  // Install puts a consent in static state that outlives the engine, so each test drops it here,
  // even when an expectation failed halfway.
  ~TrackingConsentTest() override { TrackingConsent::Reset(); }
  static EngineOptions Options() {
    EngineOptions o;
    o.drawEveryFrame = false;
    return o;
  }
  EngineCore engine;
};

TEST_F(TrackingConsentTest, OnThisPlatformTheStepReportsNoRequestAFrameLaterWithoutAPopup) {
  Tovrin::Testing::LogCapture log;
  int calls = 0;
  // Starts as true so that the false expected below can only have been written by the callback.
  bool requested = true;
  TrackingConsentStep::CheckRequestATT([&](bool r) {
    ++calls;
    requested = r;
  });
  EXPECT_EQ(calls, 0) << "never inside the call";
  engine.StepFrames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(requested);
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Info, "tracking consent: not determined; no request made"));
}

TEST_F(TrackingConsentTest, WithAPromptTheNoteIsShownFirstAndThePromptFollowsItsClosing) {
  auto owned = std::make_unique<PromptingConsent>();
  // The reference is taken before ownership moves to TrackingConsent. It stays usable for the
  // whole test because Reset runs only in the fixture's destructor.
  PromptingConsent& consent = *owned;
  TrackingConsent::Install(std::move(owned));
  // The hook gives the fake consent one Step per engine frame. It captures a local by reference,
  // so it is removed before the test body ends.
  int hook = engine.AddFrameHook([&] { consent.Step(); });

  Node& popups = engine.Root().AddChild("Popups");
  auto& manager = popups.AddComponent<PopupManager>();
  Node& noteNode = popups.AddChild("RequestATTPopup");
  noteNode.StretchToParent();
  Node& panel = noteNode.AddChild("Panel");
  Node& button = panel.AddChild("Continue");
  auto& note = noteNode.AddComponent<RequestATTPopup>();
  note.panel = &panel;
  note.continueButton = &button.AddComponent<Button>();
  manager._requestATTPopup = &note;
  // Hidden at first, so the active note seen after three frames must have been opened by the step.
  noteNode.SetActive(false);

  int calls = 0;
  bool requested = false;
  TrackingConsentStep::CheckRequestATT([&](bool r) {
    ++calls;
    requested = r;
  });
  engine.StepFrames(3);
  EXPECT_TRUE(noteNode.ActiveSelf());
  EXPECT_EQ(consent.prompts, 0) << "the system prompt waits for the note";
  note.continueButton->onClick.Invoke();
  // A second of frames covers the note's closing and then the queued answer to the prompt.
  engine.StepFrames(60);
  EXPECT_EQ(consent.prompts, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(requested);
  engine.RemoveFrameHook(hook);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
