/*
 * Takes the puzzle that another screen hands over, checks that it can be played and passes it on
 * to the play screen. OnViewTransferData stores the values and starts Load, which pauses between
 * its steps: it validates through Unplayable, frees the other pictures, makes the saved board
 * agree with the progress record and ends in LoadPuzzle, or in GoBack when the puzzle is refused.
 * The steps share the member fields across those pauses, so a new hand-over has to stop the
 * running routine first. The saves are not touched until Unplayable has accepted the values.
 */
#include "game/loading/LoadingPuzzleView.h"

#include <algorithm>

#include "content/PuzzleManager.h"
#include "content/pictures/Texture2DDatabase.h"
#include "game/DifficultyManager.h"
#include "game/board/RoundedImage.h"
#include "game/play/GameplaceView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/localization/LocalizedString.h"
#include "save/SaveSystem.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/TopLevelTransition.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/navigation/ViewManager.h"
#include "shell/navigation/ViewOrder.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/Toast.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void LoadingPuzzleView::OnViewTransferData(View*, const TransferDictionary* data) {
  m_puzzleData = data ? data->GetRef<const PuzzleData>(TransferKeys::DataPuzzle) : nullptr;
  m_progress = data ? data->GetRef<ProgressSaveData>(TransferKeys::Progress) : nullptr;
  m_texture = data ? data->GetRef<Texture>(TransferKeys::Texture) : nullptr;
  const auto coin = data ? data->GetInt(TransferKeys::Coin) : std::nullopt;
  const auto star = data ? data->GetInt(TransferKeys::Star) : std::nullopt;
  // Tests whether both amounts were handed over, not whether they are above zero: a coin of 0 with
  // a star of 0 counts as rewards. After value_or(0) a missing amount would look the same as a
  // real zero.
  m_hasRewards = coin && star;
  m_coin = coin.value_or(0);
  m_star = star.value_or(0);
  if (puzzleImage) puzzleImage->SetTexture(m_texture);
  // A Load still waiting from an earlier hand-over would wake up on the new members and open the
  // play screen a second time.
  StopAllRoutines();
  StartRoutine(Load());
}

// The order matters: the null tests come first because the difficulty tests below dereference
// m_progress. The first reason found is the one logged, and the message chosen with it decides
// which toast the player sees.
std::optional<LoadingPuzzleView::Refusal> LoadingPuzzleView::Unplayable() const {
  const auto unavailable = [](const char* why) { return Refusal{why, kUnavailableMessage}; };
  if (!m_puzzleData) return unavailable("no puzzle was handed over");
  if (!m_progress) return unavailable("no progress record was handed over");
  if (!m_hasRewards) return unavailable("the coin and star rewards were not handed over");
  if (m_progress->Difficulty < 1) return unavailable("its progress record has no difficulty");
  // The picker offers only the table's sizes; any other one is a damaged record, and a huge one
  // would have the board cut millions of pieces. Restarting the puzzle replaces it.
  const auto offered = DifficultyManager::Difficulties();
  if (std::find(offered.begin(), offered.end(), m_progress->Difficulty) == offered.end())
    return Refusal{"its progress record has a size the game does not offer", kUnreadableGameMessage};
  if (!m_texture || m_texture->IsEmpty()) return unavailable("its picture is missing or unreadable");
  return std::nullopt;
}

void LoadingPuzzleView::GoBack(Refusal refusal) {
  Tovrin::Log::Error("loading screen: {} cannot be played: {}; going back, nothing saved was changed",
                     m_puzzleData ? m_puzzleData->PuzzleId() : std::string("a puzzle"), refusal.why);
  const Tovrin::Platform::LocalizedString message(kTextTable, refusal.message);
  Toast::Show(message.GetLocalizedString(), 2.5f, true);
  // Closed back the way it came, which leaves the screen behind it its own way back: opened
  // anew over this one, its back button would lead here.
  View* back = ViewOrder::GetPreviousView(*this);
  // Without a different view to return to, the screen stays where it is and only the toast tells
  // the player.
  if (back && back != this) MoveTransition::Close(MoveTransitionType::Left, *this, back, nullptr, true);
}

void LoadingPuzzleView::ReleaseAllUnusedTextures() {
  const std::string chosen = m_puzzleData ? m_puzzleData->PuzzleId() : std::string();
  // Releases by texture path, and compares ids so that the picture about to be played stays
  // loaded. Load runs this only after Unplayable has passed, when m_puzzleData is known to be set.
  for (const PuzzleDataPtr& puzzle : PuzzleManager::GetAllPuzzles())
    if (puzzle && puzzle->PuzzleId() != chosen) Texture2DDatabase::Release(puzzle->GetStreamingAssetsTexturePath());
}

// Three pauses of kStepDelay add up to 3 x 0.5 = 1.5 s before the play screen opens. m_loading is
// cleared on each way out, so IsLoading does not stay true after a refusal.
Routine LoadingPuzzleView::Load() {
  m_loading = true;
  co_await Seconds(kStepDelay);
  if (const auto refusal = Unplayable()) {
    m_loading = false;
    GoBack(*refusal);
    co_return;
  }
  ReleaseAllUnusedTextures();
  co_await Seconds(kStepDelay);

  const std::string& puzzleId = m_puzzleData->PuzzleId();
  GameplaySaveData gameplay = SaveSystem::LoadPuzzleGameplay(puzzleId);
  // The snapshot is kept only when the puzzle is unfinished and both records name the same size.
  // For instance, progress at 64 with a snapshot at 36 starts afresh at 64, while 64 with 64
  // continues the saved board.
  if (m_progress->IsCompleted() || m_progress->Difficulty != gameplay.Difficulty) {
    // A new puzzle (no snapshot), a finished one played again, another difficulty, or a
    // snapshot that could not be read: the board starts empty at the progress's difficulty.
    m_progress->SolvedPieceCount = 0;
    m_progress->CompletionTime = 0;
    SaveSystem::SavePuzzleProgress(m_progress);
    gameplay = GameplaySaveData(puzzleId);
    gameplay.Difficulty = m_progress->Difficulty;
    // Both records are now stored with the same Difficulty, so the next load of this puzzle finds
    // them in agreement and does not discard the board again.
    SaveSystem::SavePuzzleGameplay(gameplay);
  }
  if (auto* overlay = LoadingPopup::Instance(); overlay && overlay->node().ActiveSelf()) overlay->Close();

  co_await RealSeconds(kStepDelay);
  m_loading = false;
  // Tested a second time because the picture was last checked two pauses ago, and other code may
  // run during each of them.
  if (!m_texture || m_texture->IsEmpty()) {  // released from under us meanwhile
    GoBack({"its picture was released while loading", kUnavailableMessage});
    co_return;
  }
  LoadPuzzle(gameplay);
}

void LoadingPuzzleView::LoadPuzzle(const GameplaySaveData& gameplayData) {
  auto* views = ViewManager::Instance();
  View* play = views ? static_cast<View*>(views->GameplaceView) : nullptr;
  if (!play) {
    Tovrin::Log::Error("loading screen: the scene has no play screen");
    return;
  }
  TransferDictionary data;
  data.SetRef(TransferKeys::Texture, m_texture);
  // The snapshot is a local of Load, so the play screen gets its own shared copy that outlives the
  // routine. The progress record goes over as the same shared object, so both screens hold one
  // record.
  data.SetRef(TransferKeys::SaveData, std::make_shared<GameplaySaveData>(gameplayData));
  data.SetRef(TransferKeys::Progress, m_progress);
  data.SetInt(TransferKeys::Coin, m_coin);
  data.SetInt(TransferKeys::Star, m_star);
  TopLevelTransition::Open(*play, this, &data, true);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
