// The sandbox finishes a puzzle into its victory screen: the completion is announced and
// logged once, by the victory screen and its coin reward, not a second time by the board tools.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Sandbox.h"
#include "economy/CoinsRewardPopup.h"
#include "save/GameplaySaveData.h"
#include "game/board/GameplaceController.h"
#include "platform/engine/DeviceProfile.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/InputScript.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/support/TempFolder.h"

namespace EconomyTesting {
namespace {

using namespace Tovrin::Engine;

// Plays a puzzle's last move headless and watches what follows. The test stores a nearly solved
// puzzle, builds the sandbox on it, places the last piece through the hint button, then steps
// frame by frame, claiming the coin reward and collecting toast texts. Analytics events go into a
// list the fixture owns. The store must be written before the sandbox is built, since the build
// picks up the solved pieces.
class SandboxVictory : public ::testing::Test {
 protected:
  SandboxVictory() {
    EngineOptions options;
    options.drawEveryFrame = false;
    options.device = *Tovrin::DeviceProfile::Parse("270x600@100", nullptr);
    engine = std::make_unique<EngineCore>(options);
    // The engine must exist by now, because the services are given its device.
    Tovrin::Platform::Services::InstallDesktop(folder.Path(), Tovrin::Platform::Files::AssetsPath(), engine->Device());
    Tovrin::Platform::AnalyticsLogger::Install(std::make_unique<RecordingAnalytics>(events));
  }
  ~SandboxVictory() override {
    // The engine goes first, so the scene is torn down while the services and the logger are still
    // installed. The logger holds a reference to the events list, so it is removed before the
    // members are destroyed.
    engine.reset();
    Tovrin::Platform::AnalyticsLogger::Reset();
    Tovrin::Platform::LocalizationSystem::Reset();
    SaveSystem::Reset();
    Tovrin::Platform::Services::Reset();
  }
  // Gives an empty string when the toast is missing or hidden, also when only a parent of it is
  // inactive.
  std::string ToastShown() {
    Node* toast = InputScript::FindByPath(engine->Root(), "Toast/Message");
    return toast && toast->ActiveInHierarchy() ? toast->GetComponent<Text>()->text() : "";
  }

  Tovrin::Testing::TempFolder folder;
  std::unique_ptr<EngineCore> engine;
  std::vector<std::string> events;
};

TEST_F(SandboxVictory, TheLastPieceOpensTheVictoryScreenWithOneToastAndOneCompletionEvent) {
  // 35 pieces solved before; the hint places the last one.
  GameplaySaveData stored("sandbox-calla_lily");
  // Indexes 0 to 34 are solved, which leaves index 35 of the 36 pieces. The difficulty is the same
  // 6 that the sandbox is built with.
  stored.Difficulty = 6;
  for (int i = 0; i < 35; ++i) stored.SolvedIndexes.Add(i);
  ASSERT_TRUE(SaveSystem::SavePuzzleGameplay(stored));
  ASSERT_TRUE(BuildSandbox(*engine, QJ_TEST_PICTURE, 6));
  auto* board = engine->FindObjectOfType<GameplaceController>(true);
  ASSERT_TRUE(engine->StepUntil([&] { return board->IsPlaying(); }, 400));
  engine->StepFrames(3);
  InputScript::FindByPath(engine->Root(), "HintControls/HintButton")->GetComponent<Button>()->onClick.Invoke();
  ASSERT_TRUE(engine->StepUntil([&] { return board->IsFinished(); }, 120));

  std::vector<std::string> toasts;
  bool claimed = false;
  // Steps 540 single frames, so a toast that shows only briefly is still seen and a late second
  // completion event is still counted.
  for (int frame = 0; frame < 60 * 9; ++frame) {
    engine->StepFrames(1);
    CoinsRewardPopup* reward = PopupManager::Instance()->CoinsRewardPopup();
    // The button is pressed only once it is visible and enabled; the flag keeps the reward from
    // being claimed again on later frames.
    if (!claimed && reward->node().ActiveInHierarchy() && reward->claimButton->interactable()) {
      reward->claimButton->onClick.Invoke();  // taking the coins as they are
      claimed = true;
    }
    const std::string shown = ToastShown();
    // A toast stays up for many frames, so a text is added only when it differs from the last one
    // kept.
    if (!shown.empty() && (toasts.empty() || toasts.back() != shown)) toasts.push_back(shown);
  }
  EXPECT_TRUE(claimed);
  EXPECT_TRUE(InputScript::FindByPath(engine->Root(), "Views/VictoryView")->ActiveInHierarchy());
  EXPECT_EQ(toasts, std::vector<std::string>{"Coins received: 7"}) << "the coin reward's toast alone";
  EXPECT_EQ(std::count(events.begin(), events.end(), "game_complete_puzzle"), 1);
}

}  // namespace
}  // namespace EconomyTesting
