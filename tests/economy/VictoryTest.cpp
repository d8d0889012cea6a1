// The victory screen: its data, the staged reward sequence, the completion event and the
// in-app review on the first three completions only.
#include <set>

#include "content/PuzzleManager.h"
#include "economy/CoinsRewardPopup.h"
#include "game/victory/VictoryView.h"
#include "platform/review/InAppReview.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Toggle.h"
#include "screens/lists/PuzzleObject.h"
#include "save/ProgressSaveData.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/support/LogCapture.h"

namespace EconomyTesting {
namespace {

using Tovrin::Platform::InAppReview;
using Tovrin::Platform::ReviewInfo;
using Tovrin::Platform::ReviewResult;

// A marketplace that answers a frame later with the results it is given, counting the asks.
class ScriptedReview : public InAppReview {
 public:
  // The count is kept by reference, so a test can read it after the object has been handed over to
  // InAppReview.
  ScriptedReview(int& requests, ReviewResult request, ReviewResult launch)
      : requests_(requests), request_(std::move(request)), launch_(std::move(launch)) {}
  // Only keeps the callback; the game gets no answer until the test calls Answer, so the test
  // decides when the marketplace replies.
  void RequestReviewFlow(std::function<void(ReviewResult, ReviewInfo)> done) override {
    ++requests_;
    pendingRequest_ = std::move(done);
  }
  // Replies within the call, unlike the request above.
  void LaunchReviewFlow(const ReviewInfo&, std::function<void(ReviewResult)> done) override { done(launch_); }
  // The callback is moved out before it runs, so a new request made from inside it would not be
  // overwritten. Without a request there is nothing to answer.
  void Answer() {
    if (auto done = std::move(pendingRequest_)) done(request_, ReviewInfo{});
  }

 private:
  int& requests_;
  ReviewResult request_, launch_;
  std::function<void(ReviewResult, ReviewInfo)> pendingRequest_;
};

// Puts the victory screen beside the fixture's popups and hands it data directly through
// OnViewTransferData, with no board or navigation. Tests then run the clock forward to reach each
// stage of the sequence.
class Victory : public EconomyTest {
 protected:
  Victory() {
    view = &BuildVictoryView(engine->Root());
    view->node().SetActive(true);
    Run(0.1f);
  }
  // A scripted review refers to a counter local to its test, so it must not stay installed for the
  // next one.
  ~Victory() override { InAppReview::Reset(); }
  // A complete hand-over, 42 coins included; only the completion time differs between tests.
  TransferDictionary Data(int32_t seconds) {
    TransferDictionary data;
    data.SetString(TransferKeys::PuzzleId, "flowers_03");
    auto progress = std::make_shared<ProgressSaveData>("flowers_03", 12);
    progress->CompletionTime = seconds;
    data.SetRef(TransferKeys::Progress, progress);
    data.SetRef(TransferKeys::Texture, Tovrin::Engine::Texture::FromPixels(Tovrin::PixelBuffer(4, 4)));
    data.SetInt(TransferKeys::Coin, 42);
    return data;
  }
  VictoryView* view = nullptr;
};

TEST_F(Victory, ShowsItsDataLocksBackForTwoSecondsAndOpensTheCoinRewardOnce) {
  InstallDemo(Settings(0, 0.5f));
  BuildOwner(true, false);
  // The wallet already includes the 42 coins of the reward, so the popup starts from the total
  // before it: 242 - 42 = 200.
  SetWallet(242, 2);
  // 425 seconds are 7 minutes and 5 seconds; the added 86400 are one whole day, which drops out of
  // the text.
  TransferDictionary data = Data(86400 + 425);
  view->OnViewTransferData(nullptr, &data);
  EXPECT_EQ(view->completionTimeText->text(), "00:07:05") << "a whole day is not shown";
  EXPECT_EQ(Count("game_complete_puzzle"), 1);
  EXPECT_FALSE(view->backButton->interactable());
  EXPECT_FALSE(view->coinObj->ActiveSelf());
  CoinsRewardPopup& popup = *popups->CoinsRewardPopup();
  // The runs add up from the hand-over: 0.9 s, 1.1 s, 1.9 s and 2.1 s, one check on each side of
  // the 1 s and 2 s marks.
  Run(0.9f);
  EXPECT_FALSE(popup.node().ActiveSelf());
  Run(0.2f);
  ASSERT_TRUE(popup.node().ActiveSelf()) << "opened 1 s after the data";
  EXPECT_EQ(popup.CoinReward(), 42);
  EXPECT_EQ(popup.coinText->text(), "200");
  Run(0.8f);
  EXPECT_FALSE(view->backButton->interactable());
  Run(0.2f);
  EXPECT_TRUE(view->backButton->interactable()) << "usable 2.0 s after the data";
  EXPECT_TRUE(view->coinObj->ActiveSelf());
  EXPECT_EQ(Count("game_complete_puzzle"), 1) << "once per hand-over";

  TransferDictionary noCoin = Data(1);
  // Has a puzzle id but no coin amount. Both this and a null dictionary must leave the earlier
  // data in place and log no further completion.
  TransferDictionary missing;
  missing.SetString(TransferKeys::PuzzleId, "other");
  Tovrin::Testing::LogCapture log;
  view->OnViewTransferData(nullptr, &missing);
  view->OnViewTransferData(nullptr, nullptr);
  EXPECT_EQ(view->PuzzleId(), "flowers_03") << "without a coin amount nothing is taken";
  EXPECT_EQ(Count("game_complete_puzzle"), 1);
}

// The heart shows and changes the finished puzzle's place among the favourites; the row is
// emptied when the screen opens and filled at 1 s with puzzles never started, six at most.
TEST_F(Victory, TheHeartKeepsTheFavouriteAndTheRowOffersOnlyPuzzlesNeverStarted) {
  Node& heart = *view->node().Find("Picture/Favorite");
  auto& toggle = *heart.GetComponent<Tovrin::Engine::Toggle>();
  Node& row = *view->node().Find("OtherPuzzles/Content");
  // Ids go into a set, so a puzzle offered twice counts once and the size check below would fail.
  // Children without puzzle data are skipped.
  auto shownIds = [&] {
    std::set<std::string> ids;
    for (size_t i = 0; i < row.ChildCount(); ++i)
      if (auto* tile = row.Child(i).GetComponent<PuzzleObject>(); tile && tile->Data()) ids.insert(tile->Data()->PuzzleId());
    return ids;
  };
  const PuzzleList all = PuzzleManager::GetAllPuzzles();
  // More than ten puzzles leave some started in the first case and more than six to choose from in
  // the second.
  ASSERT_GT(all.size(), 10u);
  struct Case {
    size_t unstarted;  // the last ones of the catalogue have no progress record
    size_t shown;
  };
  // With four unstarted puzzles all four are shown; with the whole catalogue unstarted the row
  // stops at six.
  for (const Case& c : {Case{4, 4}, Case{all.size(), 6}}) {
    for (size_t i = 0; i < all.size(); ++i) {
      // With 11 puzzles and 4 unstarted, indexes 0 to 6 get a record and 7 to 10 lose theirs. In
      // the second case the condition never holds, so the records saved by the first case are
      // removed.
      if (i + c.unstarted < all.size())
        SaveSystem::SavePuzzleProgress(std::make_shared<ProgressSaveData>(all[i]->PuzzleId(), 6));
      else
        SaveSystem::RemovePuzzleProgressAndGameplay(all[i]->PuzzleId());
    }
    SaveSystem::FavoritedPuzzles().Clear();
    SaveSystem::FavoritedPuzzles().Add("flowers_03");
    TransferDictionary data = Data(10);
    view->OnViewTransferData(nullptr, &data);
    EXPECT_TRUE(toggle.isOn()) << "a favourite shows the filled heart";
    EXPECT_EQ(row.ChildCount(), 0u) << "the last completion's row is gone at once";
    Run(0.9f);
    EXPECT_EQ(row.ChildCount(), 0u);
    Run(0.2f);
    const std::set<std::string> ids = shownIds();
    EXPECT_EQ(ids.size(), c.shown);
    for (const std::string& id : ids) EXPECT_EQ(SaveSystem::LoadPuzzleProgress(id), nullptr) << id << " was started";
    // Lets the rest of the sequence pass the 2 s mark, then hides the popup so the next round
    // starts with it closed.
    Run(1);
    popups->CoinsRewardPopup()->node().SetActive(false);
  }
  Tap(heart);
  Run(0.1f);
  EXPECT_FALSE(toggle.isOn());
  // Drops the data in memory, so the next read comes from the store and proves that the tap was
  // saved.
  SaveSystem::Reset();
  EXPECT_FALSE(SaveSystem::FavoritedPuzzles().Contains("flowers_03")) << "taken out and saved";
  Tap(heart);
  Run(0.1f);
  SaveSystem::Reset();
  EXPECT_TRUE(SaveSystem::FavoritedPuzzles().Contains("flowers_03")) << "put back and saved";
}

TEST_F(Victory, AsksForTheReviewOnTheFirstThreeCompletionsOnlyAndLogsItsErrors) {
  int requests = 0;
  // The request is the step that fails, so its error text is the one expected in the log.
  auto scripted = std::make_unique<ScriptedReview>(requests, ReviewResult{false, -1, "PLAY_STORE_NOT_FOUND"},
                                                   ReviewResult{true, 0, "NO_ERROR"});
  // Ownership moves to InAppReview on the next line; this reference stays usable until the fixture
  // resets it.
  ScriptedReview& review = *scripted;
  InAppReview::Install(std::move(scripted));
  Tovrin::Testing::LogCapture log;
  // Two completions beyond the limit show that neither the requests nor the saved count go past 3.
  for (int completion = 1; completion <= 5; ++completion) {
    TransferDictionary data = Data(10);
    view->OnViewTransferData(nullptr, &data);
    Run(2.5f);
    review.Answer();
    Run(0.1f);
    popups->CoinsRewardPopup()->node().SetActive(false);
  }
  EXPECT_EQ(requests, 3);
  EXPECT_EQ(Restarted().RequestReviewCount, 3) << "spent and saved, and stays at 3";
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Info, "Request review android error: PLAY_STORE_NOT_FOUND"));
}

// No review is installed here, so the platform's own binding answers. The completion uses up one
// of the three asks even though no prompt appears.
TEST_F(Victory, TheDesktopReviewBindingEndsWithoutAPromptAndTheCountIsSpent) {
  Tovrin::Testing::LogCapture log;
  TransferDictionary data = Data(10);
  view->OnViewTransferData(nullptr, &data);
  Run(1.5f);
  EXPECT_EQ(SaveSystem::App().RequestReviewCount, 1);
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Info, "in-app review: no marketplace on this platform; no prompt shown"));
}

}  // namespace
}  // namespace EconomyTesting
