/*
 * Takes a puzzle and its picture from the transfer data, loads the saved progress and shows one of
 * three layouts: not started, in progress or completed. PlayNew and PlayContinue both end in Play,
 * which passes puzzle, progress, picture and rewards on to the loading view. The puzzle, picture
 * and progress members are set only by the transfer, so actions that need the puzzle check for it
 * first. Restart merely switches the layout; the save is removed when PlayNew runs or a deletion
 * is confirmed.
 */
#include "screens/detail/PuzzleDetailView.h"

#include <algorithm>
#include <string>

#include "game/DifficultyManager.h"
#include "game/PieceManager.h"
#include "game/PlayTimeFormat.h"
#include "game/board/RoundedImage.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "screens/detail/DifficultyScrollRect.h"
#include "screens/lists/FavoriteToggle.h"
#include "screens/mypuzzles/ConfirmDeletePuzzlePopup.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/popups/PopupManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

namespace {
// Both overloads accept null, so a scene may leave out any part that is shown or hidden through
// them.
void Show(Node* n, bool shown) {
  if (n) n->SetActive(shown);
}
void Show(Button* b, bool shown) {
  if (b) b->node().SetActive(shown);
}
}  // namespace

void PuzzleDetailView::Start() {
  if (backButton) backButton->onClick.AddListener([this] { Cancel(); });
  if (playNewButton) playNewButton->onClick.AddListener([this] { PlayNew(); });
  if (playContinueButton) playContinueButton->onClick.AddListener([this] { PlayContinue(); });
  if (deleteButton) deleteButton->onClick.AddListener([this] { DeletePuzzleProgress(); });
  if (restartButton) restartButton->onClick.AddListener([this] { RestartPuzzleProgress(); });
  // The second download button performs exactly the first one's click.
  Button* second = download2Button ? download2Button->GetComponent<Button>() : nullptr;
  if (second)
    second->onClick.AddListener([this] {
      // The first button is looked up at each click, and invoking its onClick runs whatever
      // listeners it holds by then, including ones added after Start.
      if (Button* first = downloadButton ? downloadButton->GetComponent<Button>() : nullptr) first->onClick.Invoke();
    });
}

void PuzzleDetailView::OnViewTransferData(View*, const TransferDictionary* data) {
  if (!data) return;
  m_puzzleData = data->GetRef<const PuzzleData>(TransferKeys::DataPuzzle);
  m_texture = data->GetRef<Texture>(TransferKeys::Texture);
  if (!m_puzzleData) {
    Tovrin::Log::Error("puzzle detail: opened without a puzzle");
    return;
  }
  const std::string& id = m_puzzleData->PuzzleId();
  if (favoriteToggle) favoriteToggle->SetData(id);
  if (puzzleImage) puzzleImage->SetTexture(m_texture);
  m_progress = SaveSystem::LoadPuzzleProgress(id);
  if (setDownload) {
    // The callback may run after the button has been destroyed, so it holds a weak reference and
    // does nothing once the node is gone.
    WeakRef<Node> second(download2Button);
    setDownload(id, m_texture, [second] {
      if (Node* button = second.Get()) button->SetActive(false);
    });
  }
  if (setShare) setShare(id, m_texture);

  // The view may still show the layout of an earlier puzzle, so everything that depends on
  // progress is hidden first and each branch below turns on only its own parts.
  Show(difficultySelectorHolder, false);
  Show(inprogressHolder, false);
  Show(playNewButton, false);
  Show(playContinueButton, false);
  Show(bonusCoinObj, false);
  Show(progressBarObj, false);
  Show(completedObj, false);
  Show(downloadButton, false);
  Show(download2Button, false);
  Show(shareButton, false);
  if (boardPiecesImg) boardPiecesImg->node().SetActive(false);

  // Without saved progress the player gets the difficulty picker, the bonus and the new game
  // button, and the rest stays hidden.
  if (!m_progress) {
    Show(bonusCoinObj, true);
    Show(difficultySelectorHolder, true);
    Show(playNewButton, true);
    return;
  }
  Show(inprogressHolder, true);
  if (boardPiecesImg) {
    boardPiecesImg->SetTexture(PieceManager::GetPuzzlesVectorBoardTexture(m_progress->Difficulty));
    boardPiecesImg->node().SetActive(true);
  }
  if (favoriteToggle && m_progress->PuzzleId) favoriteToggle->SetData(*m_progress->PuzzleId);
  const std::int32_t n = m_progress->NumberOfPieces();
  if (m_progress->IsCompleted()) {
    Show(completedObj, true);
    Show(shareButton, true);
    Show(downloadButton, true);
    // The second download button is offered only while the watermark has not been removed for this
    // puzzle.
    Show(download2Button, !m_progress->HasRemoveWatermark);
    if (playtimeText) playtimeText->SetText(FormatPlayTime(m_progress->CompletionTime, PlayTimeHours::Total));
    if (completedPieceCountText) completedPieceCountText->SetText("x " + std::to_string(n));
  } else {
    Show(progressBarObj, true);
    Show(playContinueButton, true);
    if (progressFill) {
      // A piece count of zero would divide by zero, so it counts as empty; the clamp keeps the bar
      // within its track if the solved count exceeds the total.
      const float fill = n > 0 ? std::clamp(static_cast<float>(m_progress->SolvedPieceCount) / n, 0.0f, 1.0f) : 0.0f;
      progressFill->SetAnchorMax({fill, progressFill->anchorMax().y});
      // A rounded fill narrower than it is tall would draw as a small ellipse: any progress
      // shows at least a round cap, as wide as the track is tall; none shows nothing.
      const Tovrin::Engine::Node* track = progressFill->Parent();
      const Tovrin::Engine::Vec2 box = track ? track->Size() : Tovrin::Engine::Vec2{};
      // On a track 400 wide and 20 high, a fill of 0.01 is 4 wide, so 16 is added to reach 20; at
      // 0.25 the fill is already 100 wide and nothing is added.
      const float widen = fill > 0 ? std::max(0.0f, std::min(box.y, box.x) - fill * box.x) : 0.0f;
      progressFill->SetSizeDelta({widen, progressFill->sizeDelta().y});
    }
    if (pieceCountText)
      pieceCountText->SetText(std::to_string(m_progress->SolvedPieceCount) + "/" + std::to_string(n));
  }
}

void PuzzleDetailView::PlayNew() {
  if (!m_puzzleData) return;
  const std::string& id = m_puzzleData->PuzzleId();
  // The old progress and gameplay are removed before the fresh progress is handed on, so the new
  // game does not start beside an old save.
  SaveSystem::RemovePuzzleProgressAndGameplay(id);
  // Without a picker the game uses the difficulty the picker would open on, which needs at least
  // three entries in the list.
  const int difficulty = difficultyScrollRect ? difficultyScrollRect->SelectedDifficulty() : DifficultyManager::Difficulties()[DifficultyScrollRect::kOpeningIndex];
  auto fresh = std::make_shared<ProgressSaveData>(id, difficulty);
  Play(m_puzzleData, fresh, m_texture);
}

void PuzzleDetailView::PlayContinue() {
  if (m_puzzleData && m_progress) Play(m_puzzleData, m_progress, m_texture);
}

void PuzzleDetailView::Play(PuzzleDataPtr puzzleData, std::shared_ptr<ProgressSaveData> progress, TexturePtr texture) {
  if (!puzzleData || !progress) return;
  if (!loadingView) {
    Tovrin::Log::Warning("puzzle detail: this scene has no loading screen to open {}", puzzleData->PuzzleId());
    return;
  }
  TransferDictionary data;
  data.SetRef(TransferKeys::DataPuzzle, puzzleData);
  data.SetRef(TransferKeys::Progress, progress);
  data.SetRef(TransferKeys::Texture, texture);
  // Rewards follow the difficulty stored in the progress, so a continued game pays for the one it
  // was started with, wherever the picker stands.
  data.SetInt(TransferKeys::Coin, DifficultyManager::GetBonusCoinAmount(progress->Difficulty));
  data.SetInt(TransferKeys::Star, DifficultyManager::GetBonusStarAmount(progress->Difficulty));
  MoveTransition::Open(MoveTransitionType::Left, *loadingView, &data, true);
}

// Brings back the new game layout without touching the save or m_progress: a player who leaves now
// without pressing play still has the old progress.
void PuzzleDetailView::RestartPuzzleProgress() {
  Show(inprogressHolder, false);
  Show(shareButton, false);
  Show(playContinueButton, false);
  Show(difficultySelectorHolder, true);
  Show(bonusCoinObj, true);
  Show(playNewButton, true);
}

void PuzzleDetailView::DeletePuzzleProgress() {
  auto* popups = PopupManager::Instance();
  auto* popup = popups ? popups->ConfirmDeletePuzzlePopup() : nullptr;
  if (!popup || !m_puzzleData) return;
  // The popup can be confirmed after this view is gone. Deleting needs just the copied id, so it
  // still happens; closing needs the view, so that is skipped if the weak reference is empty.
  WeakRef<PuzzleDetailView> self(this);
  const std::string id = m_puzzleData->PuzzleId();
  popup->Set([self, id] {
    SaveSystem::RemovePuzzleProgressAndGameplay(id);
    // The store writes deletions with its next flush; flush now so a kill cannot bring it back.
    SaveSystem::SaveApp();
    if (PuzzleDetailView* view = self.Get()) MoveTransition::Close(MoveTransitionType::Left, *view, nullptr, true);
  });
  popup->Open();
}

void PuzzleDetailView::Cancel() { MoveTransition::Close(MoveTransitionType::Left, *this, nullptr, true); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
