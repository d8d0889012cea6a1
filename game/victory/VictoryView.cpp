/*
 * Fills the victory screen for a finished puzzle and plays its timed closing sequence.
 * OnViewTransferData stores the values, passes them to the hooks of the other widgets and starts
 * VictoryAnimation, which holds back the back button until the coin reward has been opened. The
 * rating request runs as a separate routine on the engine's global routines, so neither a new
 * completion nor leaving the screen stops it.
 */
#include "game/victory/VictoryView.h"

#include "game/PlayTimeFormat.h"
#include "game/board/RoundedImage.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/review/InAppReview.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "save/ProgressSaveData.h"
#include "save/SaveSystem.h"
#include "services/GameAnalytics.h"
#include "shell/audio/AudioManager.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
using Tovrin::Platform::InAppReview;
using Tovrin::Platform::ReviewInfo;
using Tovrin::Platform::ReviewResult;

void VictoryView::Start() {
  WeakRef<VictoryView> self(this);
  if (backButton)
    backButton->onClick.AddListener([self] {
      if (auto* view = self.Get(); view && view->openMainView) view->openMainView();
    });
  if (download2Button)
    download2Button->onClick.AddListener([self] {
      // Invokes the other button's click event, so whatever listeners downloadButton has at that
      // moment run for this button too.
      if (auto* view = self.Get(); view && view->downloadButton) view->downloadButton->onClick.Invoke();
    });
}

void VictoryView::OnViewTransferData(View*, const TransferDictionary* data) {
  if (!data) return;
  const std::optional<int32_t> coin = data->GetInt(TransferKeys::Coin);
  // Checked before any member is written, so a refused hand-over leaves the previous puzzle's
  // values complete. Only a missing amount is refused; a coin of 0 goes through.
  if (!coin) {
    Tovrin::Log::Error("victory: no coin amount was handed over; the screen keeps its last puzzle");
    return;
  }
  m_puzzleId = data->GetString(TransferKeys::PuzzleId).value_or("");
  m_progress = data->GetRef<ProgressSaveData>(TransferKeys::Progress);
  m_texture = data->GetRef<Texture>(TransferKeys::Texture);

  if (image) image->SetTexture(m_texture);
  if (completionTimeText)
    completionTimeText->SetText(
        FormatPlayTime(m_progress ? m_progress->CompletionTime : 0, PlayTimeHours::WithinTheDay));
  if (setFavorite) setFavorite(m_puzzleId);
  // The callback can be kept and called later, so it holds the button weakly and does nothing once
  // the button is gone.
  WeakRef<Button> second(download2Button);
  if (setDownload)
    setDownload(m_puzzleId, m_texture, [second] {
      if (Button* button = second.Get()) button->node().SetActive(false);
    });
  // Shown again for each puzzle, because the callback of an earlier one may have hidden it.
  if (download2Button) download2Button->node().SetActive(true);
  if (setShare) setShare(m_puzzleId, m_texture);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::Victory);
  StopAllRoutines();  // a new completion starts its own sequence
  StartRoutine(VictoryAnimation(*coin));
  if (m_progress) GameAnalytics::LogCompletePuzzle(*m_progress);
  else GameAnalytics::Builder("game_complete_puzzle").AddParameter("puzzle_id", m_puzzleId).LogEvent();
}

// Counted from the start, the rating request comes at 0.5 s, the other puzzles and the coin reward
// at 1.0 s, and the coin display and back button at 2.0 s.
Routine VictoryView::VictoryAnimation(int32_t coin) {
  if (backButton) backButton->SetInteractable(false);
  if (clearOtherPuzzles) clearOtherPuzzles();
  if (coinObj) coinObj->SetActive(false);
  co_await Seconds{0.5f};

  AppSaveData& app = SaveSystem::App();
  // With a limit of 3, stored counts of 0, 1 and 2 ask and a count of 3 does not.
  if (app.RequestReviewCount < kReviewRequests) {
    // Outlives this screen's routines: the marketplace answers whenever it does.
    if (auto* engine = EngineCore::CurrentOrNull()) engine->GlobalRoutines().Start(RequestReviewAndroid());
    // Counts the attempt, not its result: the number goes up before any answer arrives, so a
    // failed request uses up one of the three.
    ++app.RequestReviewCount;
    if (!SaveSystem::SaveApp()) Tovrin::Log::Error("victory: the review count could not be saved");
  }
  co_await Seconds{0.5f};

  if (loadOtherPuzzles) loadOtherPuzzles();
  if (openCoinReward) openCoinReward(coin);
  co_await Seconds{1.0f};

  if (coinObj) coinObj->SetActive(true);
  if (backButton) backButton->SetInteractable(true);
}

// Asks at once, without reading or raising the stored count.
void VictoryView::RequestReview() {
  if (auto* engine = EngineCore::CurrentOrNull()) engine->GlobalRoutines().Start(RequestReviewAndroid());
}

Routine VictoryView::RequestReviewAndroid() {
  // A static routine body: it refers to nothing of the screen, which may be gone when it ends.
  struct Answer {
    bool done = false;
    ReviewResult result;
    ReviewInfo info;
  };
  // Shared by the routine and the callback, so the answer's storage lives until the later of the
  // two lets go of it.
  auto request = std::make_shared<Answer>();
  InAppReview::Instance().RequestReviewFlow([request](ReviewResult result, ReviewInfo info) {
    request->result = std::move(result);
    request->info = std::move(info);
    // Set last, because the loop below waits on it and the code after that reads result and info.
    request->done = true;
  });
  while (!request->done) co_await NextFrame{};
  if (!request->result.ok) {
    Tovrin::Log::Info("Request review android error: {}", request->result.codeName);
    co_return;
  }
  // The second step needs its own Answer: done is already true in the first, and waiting on that
  // would end at once.
  auto launch = std::make_shared<Answer>();
  InAppReview::Instance().LaunchReviewFlow(request->info, [launch](ReviewResult result) {
    launch->result = std::move(result);
    launch->done = true;
  });
  while (!launch->done) co_await NextFrame{};
  if (!launch->result.ok) Tovrin::Log::Info("Lauch review android error: {}", launch->result.codeName);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
