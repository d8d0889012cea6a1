// Completion: the board's progress check after every solved piece, the finish (rewards paid
// once into the app record, the coin total posted, the hand-over to the victory screen) and
// the one prompt of play, the hint offer for a slow player.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/board/GameplaceController.h"
#include "game/victory/VictoryView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"
#include "save/SaveSystem.h"
#include "shell/EventDispatcher.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/navigation/ViewManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {
constexpr int kOfferBelowPercent = 90;
constexpr float kOfferAfterSeconds = 180;
constexpr float kHandOverSeconds = 1;  // real time

// Rewards have no upper bound, but a total must not wrap round to a negative balance.
int32_t AddReward(int32_t total, int32_t reward) {
  const int64_t sum = static_cast<int64_t>(total) + reward;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
}  // namespace

bool GameplaceController::IsComplete() const {
  return !m_isSolved.empty() && std::find(m_isSolved.begin(), m_isSolved.end(), false) == m_isSolved.end();
}

void GameplaceController::CheckCorrection() {
  if (!m_isPlaying) return;
  if (IsComplete()) {
    Complete();
    return;
  }
  if (m_askedRewardedInterstitial || !m_progressData) return;
  const int pieces = m_size * m_size;
  const int percent = static_cast<int>(static_cast<double>(m_progressData->SolvedPieceCount) * 100.0 / pieces);
  if (percent >= kOfferBelowPercent || m_secondsFromStarting <= kOfferAfterSeconds) return;
  if (!adsOwner || !adsOwner->IsRewardedInterstitialAvailable() || !openHintOffer) return;
  openHintOffer(percent);
  m_askedRewardedInterstitial = true;
}

void GameplaceController::Complete() {
  m_isPlaying = false;
  m_isFinished = true;
  GameInteractable(false);
  if (earnHintsButton) earnHintsButton->StopCounting();

  AppSaveData& app = SaveSystem::App();
  app.Coin = AddReward(app.Coin, m_rewardCompletedCoin);
  app.Star = AddReward(app.Star, m_rewardCompletedStar);
  app.StarInMonth = AddReward(app.StarInMonth, m_rewardCompletedStar);
  app.LastPlayedPuzzleId = "none";  // nothing is left to continue
  SaveSystem::SaveApp();
  EventDispatcher::PostEvent(EventID::OnCoinUpdated, app.Coin);
  Tovrin::Log::Info("board: {} finished at {} x {} in {} s; +{} coins, +{} stars",
                    m_gameplayData.PuzzleId.value_or("?"), m_size, m_size, static_cast<int>(m_completionTime),
                    m_rewardCompletedCoin, m_rewardCompletedStar);

  // The hand-over waits in real time, whatever the game's time scale, and is dropped when
  // the board is gone or has been given another puzzle meanwhile.
  WeakRef<GameplaceController> self(this);
  const uint64_t generation = m_loadGeneration;
  Tweens::DelayedCall(
      kHandOverSeconds,
      [self, generation] {
        GameplaceController* board = self.Get();
        if (board && board->m_loadGeneration == generation && board->m_isFinished) board->OpenVictoryScreen();
      },
      true);
  if (onCompleted) onCompleted();
}

void GameplaceController::OpenVictoryScreen() {
  ViewManager* views = ViewManager::Instance();
  VictoryView* victory = views ? views->VictoryView : nullptr;
  if (!victory) return;  // no victory screen in this scene
  TransferDictionary data;
  data.SetString(TransferKeys::PuzzleId, m_gameplayData.PuzzleId.value_or(""));
  data.SetRef(TransferKeys::Progress, m_progressData);
  data.SetRef(TransferKeys::Texture, m_texture);
  data.SetInt(TransferKeys::Coin, m_rewardCompletedCoin);
  MoveTransition::Open(MoveTransitionType::Up, *victory, &data, true);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
