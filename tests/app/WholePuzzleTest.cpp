// A whole catalogue puzzle played as a player plays it, through the game's own input path:
// the main screen, a tile, the detail screen (36 pieces), loading, 36 drags from the tray to
// their cells, the victory screen and its coin reward tripled by the demo ad, back to the main
// screen; then the game starts again on the same data folder and finds everything kept.
//
// Every touch is an input script made here from where the game's objects are at that moment
// (tray slots, board corners, buttons), so the test follows any screen layout.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/DeviceServices.h"
#include "app/LoaderScene.h"
#include "content/PuzzleManager.h"
#include "content/pictures/Texture2DDatabase.h"
#include "economy/CoinsRewardPopup.h"
#include "game/background/GameplaceBackgroundManager.h"
#include "game/board/GameplaceController.h"
#include "game/board/InQueueList.h"
#include "game/play/GameplaceView.h"
#include "game/victory/VictoryView.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/PicturesFolder.h"
#include "platform/services/Services.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/text/Text.h"
#include "save/ProgressSaveData.h"
#include "save/SaveSystem.h"
#include "screens/detail/PuzzleDetailView.h"
#include "screens/lists/PuzzleObject.h"
#include "screens/main/BottomNavigationBar.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"
#include "shell/navigation/ViewManager.h"
#include "shell/popups/PopupManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;
using Testing::All;
using Testing::GameRun;
namespace fs = std::filesystem;

// The demo ad network as a player meets it, with a short advertisement.
constexpr const char* kAds = "load=1,show=2,seed=5";
// What finishing 6 × 6 pays (the difficulty table).
constexpr int32_t kStartCoins = 150, kCoins6 = 7, kStars6 = 2;

// The leftmost tray slot whose centre lies inside the strip's window.
InQueueElement* FirstSlotInView(InQueueList& tray) {
  const auto window = (tray.viewport ? *tray.viewport : tray.node()).WorldCorners();
  InQueueElement* best = nullptr;
  float bestX = 0;
  for (InQueueElement* slot : All<InQueueElement>(tray.content ? *tray.content : tray.node())) {
    const Vec2 c = GameRun::Centre(slot->node());
    if (c.x < window[0].x || c.x > window[2].x || c.y < window[0].y || c.y > window[2].y) continue;
    if (slot->Index < 0 || slot->Index >= static_cast<int>(tray.DataList().size())) continue;
    if (!best || c.x < bestX) {
      best = slot;
      bestX = c.x;
    }
  }
  return best;
}

struct Events {
  int startPuzzle = 0, completePuzzle = 0, tripledByAd = 0;
};
Events ReadEvents(const fs::path& file, const std::string& puzzleId) {
  Events found;
  std::ifstream in(file);
  const std::string puzzle = fmt::format(R"({{"name":"puzzle_id","type":"string","value":"{}"}})", puzzleId);
  const std::string six = R"({"name":"difficulty","type":"integer","value":6})";
  for (std::string line; std::getline(in, line);) {
    const bool ours = line.find(puzzle) != std::string::npos && line.find(six) != std::string::npos;
    if (line.find(R"("name":"game_start_puzzle")") != std::string::npos && ours) ++found.startPuzzle;
    if (line.find(R"("name":"game_complete_puzzle")") != std::string::npos && ours) ++found.completePuzzle;
    if (line.find(R"("name":"game_watch_ad_via_finish_game")") != std::string::npos) ++found.tripledByAd;
  }
  return found;
}

// Small screens of each class: the layouts differ, the pixels do not matter.
class WholePuzzle : public ::testing::TestWithParam<const char*> {
 protected:
  Tovrin::Testing::TempFolder folder;
};

TEST_P(WholePuzzle, IsPlayedFromTheMainScreenToItsTripledRewardAndKeptForTheNextStart) {
  std::string puzzleId;
  fs::path eventsFile;
  {
    GameRun game(folder.Path(), GetParam(), kAds);
    eventsFile = Tovrin::Platform::Files::PersistentDataPath() / "analytics-events.jsonl";
    ASSERT_TRUE(game.Until([&] { return game.Shown("Game/Screens/Main") && game.Shown("Main/Tabs/Discover"); }, 20))
        << "the loader hands over to the main screen";
    // A first start asks whether reminders may be posted.
    ASSERT_TRUE(game.Until([&] { return game.Shown("Popups/RequestNotificationPopup"); }, 3));
    game.Wait(0.6f);  // it pops in
    game.Play("tap-node RequestNotificationPopup/Panel/Continue\nwait 0.8\n");
    EXPECT_EQ(game.MainCoins(), std::to_string(kStartCoins));

    // The first discover tile whose picture has come.
    PuzzleObject* tile = nullptr;
    ASSERT_TRUE(game.Until(
        [&] {
          for (PuzzleObject* t : All<PuzzleObject>(*game.Find("DiscoverList")))
            if (t->Picture() && t->Data()) return (tile = t) != nullptr;
          return false;
        },
        30, 1000));  // decoding takes real time, more of it on a busy machine
    puzzleId = tile->Data()->PuzzleId();
    game.Tap(tile->node());
    ASSERT_TRUE(game.Until([&] { return game.Shown("Game/Screens/PuzzleDetail"); }, 2));
    game.Wait(0.8f);

    // 36 pieces on the picker, then play.
    Node* item36 = game.PickerItem("36");
    ASSERT_NE(item36, nullptr);
    game.Tap(*item36);
    game.Wait(1);
    game.Play("tap-node PuzzleDetail/Body/PlayNew\n");
    ASSERT_TRUE(game.Until([&] { return game.Shown("Game/Screens/LoadingPuzzle"); }, 2));
    GameplaceView& play = *ViewManager::Instance()->GameplaceView;
    ASSERT_TRUE(game.Until(
        [&] { return play.node().ActiveInHierarchy() && !play.IsLoading() && play.controller->IsPlaying(); }, 15))
        << "the board is revealed and takes drags";
    GameplaceController& board = *play.controller;
    ASSERT_EQ(board.Size(), 6);

    // Each piece from the tray to its own cell: index = row × 6 + column, row 0 at the top.
    InQueueList& tray = *board.placedHolderPieces;
    for (int drop = 0; drop < 36; ++drop) {
      InQueueElement* slot = FirstSlotInView(tray);
      ASSERT_NE(slot, nullptr) << "drop " << drop << ": no tray slot in view";
      const int index = tray.DataList()[slot->Index].Index();
      const auto corners = board.placedPiecesTrans->WorldCorners();  // bl, tl, tr, br
      const float side = (corners[2].x - corners[0].x) / 6;
      const Vec2 cell{corners[0].x + side * (index % 6 + 0.5f), corners[2].y - side * (index / 6 + 0.5f)};
      const Vec2 from = game.Pixel(slot->node()), to = game.Pixel(cell);
      game.Play(fmt::format("down {0} {1}\nmove {0} {2} 4\nmove {3} {4} 10\nup {3} {4}\nwait 0.35\n", from.x, from.y,
                            from.y - 60, to.x, to.y));
      ASSERT_TRUE(board.IsSolved(index)) << "drop " << drop << ": piece " << index << " at " << to.x << "," << to.y;
    }
    EXPECT_TRUE(board.IsFinished());

    // Victory, then the coin reward: tripled by watching the demo ad to its end.
    ASSERT_TRUE(game.Until([&] { return game.Shown("Game/Screens/VictoryView"); }, 3));
    EXPECT_EQ(ViewManager::Instance()->VictoryView->PuzzleId(), puzzleId);
    CoinsRewardPopup& reward = *PopupManager::Instance()->CoinsRewardPopup();
    ASSERT_TRUE(game.Until([&] { return reward.node().ActiveInHierarchy(); }, 3));
    EXPECT_EQ(reward.addText->text(), "+" + std::to_string(kCoins6));
    EXPECT_EQ(reward.coinText->text(), std::to_string(kStartCoins)) << "the total before this reward";
    game.Wait(1.6f);
    game.Play("tap-node CoinsRewardPopup/Panel/Claimx3Button\n");
    ASSERT_TRUE(game.Until([&] { return game.Shown("DemoAd/Close"); }, 6)) << "the demo ad runs to its reward";
    game.Play("tap-node DemoAd/Close\n");
    ASSERT_TRUE(game.Until([&] { return !reward.node().ActiveInHierarchy(); }, 8));
    EXPECT_EQ(game.TextOf("Game/Toasts/Toast/Message"), fmt::format("Coins received: {}", 3 * kCoins6));
    EXPECT_EQ(SaveSystem::App().Coin, kStartCoins + 3 * kCoins6);
    // The victory screen as the game composes it, for a person to look at.
    EXPECT_TRUE(game.engine->SaveScreenshot(fmt::format("{}/whole-puzzle-victory-{}.png", QJ_SCREENSHOT_DIR,
                                                        std::string(GetParam()).substr(0, 3) == "270" ? "phone" : "tablet")));

    game.Play("tap-node VictoryView/BackButton\nwait 1.5\n");
    ASSERT_TRUE(game.Shown("Game/Screens/Main"));
    EXPECT_EQ(game.MainCoins(), std::to_string(kStartCoins + 3 * kCoins6));
  }

  // The next start, on the same data folder.
  GameRun again(folder.Path(), GetParam(), kAds);
  ASSERT_TRUE(again.Until([&] { return again.Shown("Game/Screens/Main"); }, 20));
  EXPECT_EQ(again.MainCoins(), std::to_string(kStartCoins + 3 * kCoins6));
  const AppSaveData& app = SaveSystem::App();
  EXPECT_EQ(app.Coin, kStartCoins + 3 * kCoins6);
  EXPECT_EQ(app.Star, kStars6);
  EXPECT_EQ(app.StarInMonth, kStars6);
  EXPECT_EQ(app.Hint, 2) << "no hint was used or earned";
  EXPECT_EQ(app.LastPlayedPuzzleId, "none") << "nothing is left to continue";
  EXPECT_EQ(app.Session, 2);
  auto progress = SaveSystem::LoadPuzzleProgress(puzzleId);
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->Difficulty, 6);
  EXPECT_EQ(progress->SolvedPieceCount, 36);
  EXPECT_GT(progress->CompletionTime, 0);
  bool listedSolved = false;
  for (const auto& puzzle : PuzzleManager::GetSolvedPuzzles()) listedSolved |= puzzle->PuzzleId() == puzzleId;
  EXPECT_TRUE(listedSolved);
  EXPECT_FALSE(again.Shown("Main/Tabs/Discover/LastPlayed")) << "no last-played panel for a finished puzzle";

  const Events events = ReadEvents(eventsFile, puzzleId);
  EXPECT_EQ(events.startPuzzle, 1);
  EXPECT_EQ(events.completePuzzle, 1);
  EXPECT_EQ(events.tripledByAd, 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, WholePuzzle, ::testing::Values("270x600@100", "384x512@66"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Phone" : "Tablet"); });

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
