// The notification-permission step of start-up over the desktop's binding: the note popup, the
// system's answer, the flag that remembers the question was asked, and the reminders.
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "services/notification/NotificationPermissionStep.h"
#include "services/notification/RequestNotificationPopup.h"
#include "shell/popups/PopupManager.h"
#include "tests/services/RemindersFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

using Tovrin::Engine::Button;
using Tovrin::Engine::Node;
using Tovrin::Notification::AppNotificationAndroid;

// Builds by hand the small part of the scene the step needs: a PopupManager with the note popup
// and its Continue button. A test starts the step, lets frames pass, presses the button if the
// note is up, and then looks at the callback, the stored flag and the schedule file.
class NotificationPermission : public RemindersFixture {
 protected:
  NotificationPermission() {
    Node& layer = engine->Root().AddChild("Popups");
    popups = &layer.AddComponent<PopupManager>();
    Node& noteNode = layer.AddChild("RequestNotificationPopup");
    Node& panel = noteNode.AddChild("Panel");
    Node& continueNode = panel.AddChild("Continue");
    continueNode.SetSizeDelta({100, 100});
    note = &noteNode.AddComponent<RequestNotificationPopup>();
    note->panel = &panel;
    note->continueButton = &continueNode.AddComponent<Button>();
    // Starts hidden, so an active node later means that the step opened it.
    noteNode.SetActive(false);
    popups->_requestNotificationPopup = note;
    engine->StepFrames(1);
  }

  // `allowed` is false from the start, so a false answer proves something only together with
  // `completions`, which also shows a callback that ran twice.
  struct Outcome {
    int completions = 0;
    bool allowed = false;
  };
  // Runs the step; `player` presses the note's button if it shows up.
  Outcome Check(bool pressContinue = true) {
    Outcome outcome;
    // The callback writes to a local of Check, so it must not run after Check returns. The 30 and
    // 60 frames below are there to let the step finish.
    NotificationPermissionStep::CheckRequestNotification("en", [&outcome](bool allowed) {
      ++outcome.completions;
      outcome.allowed = allowed;
    });
    engine->StepFrames(30);
    // Where no note came up nothing is pressed, so the same helper serves the starts that don't
    // ask.
    if (pressContinue && note->node().ActiveSelf()) note->continueButton->onClick.Invoke();
    engine->StepFrames(60);
    return outcome;
  }
  // Empty as long as the question has not been recorded in the store.
  std::optional<std::string> Flag() {
    return Tovrin::Platform::Services::KeyValue().Get(AppNotificationAndroid::REQUESTED_NOTIFICATION_FIRST_TIME);
  }

  PopupManager* popups = nullptr;
  RequestNotificationPopup* note = nullptr;
};

TEST_F(NotificationPermission, TheFirstStartAsksOnceThroughTheNoteAndLaterStartsOnlySchedule) {
  EXPECT_FALSE(Flag());
  // Called directly and not through Check, because the state is examined while the note is still
  // open.
  NotificationPermissionStep::CheckRequestNotification("en", [](bool) {});
  engine->StepFrames(30);
  EXPECT_TRUE(note->node().ActiveSelf()) << "the note comes before the system's dialog";
  EXPECT_FALSE(Flag()) << "nothing asked while the note is up";
  note->continueButton->onClick.Invoke();
  engine->StepFrames(60);
  EXPECT_FALSE(note->node().ActiveSelf());
  EXPECT_EQ(Flag(), "1");
  // 13 or 14, depending on the hour the test runs: this evening's reminder is left out when it has
  // passed or is less than 30 minutes away.
  EXPECT_EQ(Schedule().size() >= 13u, true) << "allowed: the reminders are scheduled";

  // The next start: granted, so no note; the reminders are scheduled again.
  std::filesystem::remove(ScheduleFile());
  // Renews the binding but not the store, so the flag from the first start is still "1". The
  // schedule file was removed just before, so the lines found below were written by this start.
  InstallNotifications(true);
  Outcome again = Check(false);
  EXPECT_EQ(again.completions, 1);
  // The callback tells how a request ended, not whether permission is held: it gives false here
  // although permission is granted.
  EXPECT_FALSE(again.allowed) << "no request was made";
  EXPECT_FALSE(note->node().ActiveSelf());
  EXPECT_GE(Schedule().size(), 13u);
}

TEST_F(NotificationPermission, ADeniedRequestCompletesFalseSchedulesNothingAndIsNotAskedAgain) {
  InstallNotifications(false);
  Outcome first = Check();
  EXPECT_EQ(first.completions, 1);
  EXPECT_FALSE(first.allowed);
  EXPECT_EQ(Flag(), "1");
  EXPECT_TRUE(Schedule().empty()) << "the check schedules only when allowed";

  // A second start with the system still refusing. The flag kept in the store is what holds the
  // note back.
  InstallNotifications(false);
  NotificationPermissionStep::CheckRequestNotification("en", [](bool) {});
  engine->StepFrames(30);
  EXPECT_FALSE(note->node().ActiveSelf()) << "asked once; the desktop gives no reason to ask again";
}

TEST_F(NotificationPermission, WithoutLocalNotificationsTheStepEndsAtOnceAndTheRequestAnswersFalse) {
  // Both are reset, so that the next Instance() is chosen with no binding installed.
  Tovrin::Platform::LocalNotifications::Reset();
  Tovrin::Notification::AppNotificationCrossPlatform::Reset();
  auto& inert = Tovrin::Notification::AppNotificationCrossPlatform::Instance();
  EXPECT_FALSE(inert.IsPermissionGranted());
  EXPECT_FALSE(inert.ShouldRequestPermission());
  Outcome outcome = Check();
  EXPECT_EQ(outcome.completions, 1);
  EXPECT_FALSE(outcome.allowed);
  EXPECT_FALSE(Flag());
  int answers = 0;
  // Starts as true, so that the false below must have come from the callback.
  bool allowed = true;
  // No frame is stepped after this, so the answer has to arrive while Start is still running.
  engine->GlobalRoutines().Start(inert.RequestPermission([&](bool a) {
    ++answers;
    allowed = a;
  }));
  EXPECT_EQ(answers, 1) << "at once";
  EXPECT_FALSE(allowed);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
