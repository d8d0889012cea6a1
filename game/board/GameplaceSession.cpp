// The board session: loading a puzzle, restoring its snapshot, the clocks, pause and quit.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "game/board/GameplaceController.h"
#include "game/PieceIndexHelper.h"
#include "game/PieceManager.h"
#include "game/board/InQueueList.h"
#include "game/board/OverlayPiece.h"
#include "game/board/PinchableScrollRect.h"
#include "game/board/PlacedPiece.h"
#include "game/board/RoundedImage.h"
#include "game/board/SnapshotRepair.h"
#include "game/board/TrayOrder.h"
#include "game/hints/HintButton.h"
#include "game/hints/OverlayButton.h"
#include "game/hints/PreviewButton.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenShortcuts.h"
#include "save/SaveSystem.h"
#include "shell/SimpleTaskExecutor.h"
#include "shell/TransformExtensions.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

WeakRef<GameplaceController> GameplaceController::m_instance;

// Searches the engine only when the cached weak reference is empty, so a destroyed board leads to
// a new search. Returns null when there is no engine or no board.
GameplaceController* GameplaceController::Current() {
  if (GameplaceController* stored = m_instance.Get()) return stored;
  auto* engine = EngineCore::CurrentOrNull();
  if (!engine) return nullptr;
  m_instance = engine->FindObjectOfType<GameplaceController>(true);
  return m_instance.Get();
}

void GameplaceController::Start() { m_raycastResults.reserve(32); }

void GameplaceController::OnDestroy() {
  // Clears the cache only if it points at this board, so destroying an old board does not drop a
  // newer one.
  if (m_instance.Get() == this) m_instance = nullptr;
}

void GameplaceController::SetIsPlaying(bool value) {
  // Must be set before the call below, which reads it.
  m_isPlaying = value;
  GameInteractable(value);
}

// Input opens only while the game is playing. A piece that lands during a pause asks for true
// here, yet the board stays blocked until OnResume.
void GameplaceController::GameInteractable(bool interactable) {
  if (gameplaceFade) gameplaceFade->blocksRaycasts = interactable && m_isPlaying;
}

bool GameplaceController::IsSolved(int index) const {
  return index >= 0 && index < static_cast<int>(m_isSolved.size()) && m_isSolved[index];
}

// Clears the old board, takes over the new state, then cuts the picture over several frames. The
// board is built and play starts in the cutting callback, so Update does nothing in between.
void GameplaceController::LoadGameplay(TexturePtr texture, GameplaySaveData gameplayData,
                                       std::shared_ptr<ProgressSaveData> progress, int rewardCompletedCoin,
                                       int rewardCompletedStar, LoadedCallback callback) {
  m_isPlaying = false;
  GameInteractable(false);
  CleanObjects();
  ResetProperties(std::move(texture), std::move(gameplayData), std::move(progress), rewardCompletedCoin,
                  rewardCompletedStar);
  // A later load supersedes a cutting run still in progress.
  auto& runner = Tovrin::Utils::Tasks::SimpleTaskExecutor::Instance();
  if (m_cutting) runner.StopRoutine(m_cutting);
  const uint64_t generation = ++m_loadGeneration;
  WeakRef<GameplaceController> self(this);
  // Relies on ResetProperties having filled m_isSolved, since solved pieces are not cut. The
  // generation check covers a result that still arrives after a newer load or a quit: a run
  // started as 4 returns without effect once the counter is 5.
  m_cutting = runner.RunCoroutine(SplitTexture(
      m_texture, m_size, m_isSolved, [self, generation, callback = std::move(callback)](std::vector<PlacedPieceData> pieces) {
        GameplaceController* board = self.Get();
        if (!board || board->m_loadGeneration != generation) return;
        board->m_cutting = {};
        // The pieces, tray and cells must exist before play starts, because Update reads touches
        // from then on.
        board->SetupGameplay(std::move(pieces));
        board->SetIsPlaying(true);
        board->GameInteractable(true);
        if (callback) callback();
      }));
}

void GameplaceController::ResetProperties(TexturePtr texture, GameplaySaveData gameplayData,
                                          std::shared_ptr<ProgressSaveData> progress, int rewardCompletedCoin,
                                          int rewardCompletedStar) {
  if (auto* engine = EngineCore::CurrentOrNull()) engine->GetInput().multiTouchEnabled = true;  // pinching
  // Reads the snapshot before it is moved below, and guarantees a progress record for the rest of
  // this method.
  if (!progress) progress = std::make_shared<ProgressSaveData>(gameplayData.PuzzleId, gameplayData.Difficulty);
  if (pinchable) {
    pinchable->MinZoom = 1;
    // Boards up to difficulty 9 cannot be zoomed; 10 allows 2 times and 20 allows 4 times.
    pinchable->MaxZoom = progress->Difficulty <= 9 ? 1.0f : static_cast<float>(progress->Difficulty) / 5.0f;
  }
  m_gameplayData = std::move(gameplayData);
  m_progressData = std::move(progress);
  m_rewardCompletedCoin = rewardCompletedCoin;
  m_rewardCompletedStar = rewardCompletedStar;
  // At least 1, because cell sizes and ratios are divided by it.
  m_size = std::max(1, m_gameplayData.Difficulty);
  if (m_gameplayData.Difficulty < 1) {
    Tovrin::Log::Error("board: snapshot of {} has no difficulty; laid out as 1 x 1",
                       m_gameplayData.PuzzleId.value_or("?"));
    m_gameplayData.Difficulty = m_size;
  }
  m_isBlurCorrectPieces = false;
  m_isFinished = false;
  m_completionTime = static_cast<float>(m_progressData->CompletionTime);
  m_onBoardPieces.clear();
  if (pinchable) pinchable->ResetPinchable();
  m_texture = std::move(texture);
  if (rootImage) rootImage->SetTexture(m_texture);
  // An animation left from the previous puzzle would overwrite the fill set next.
  if (m_progressTween) m_progressTween->Kill();
  if (progressBar) {
    const int pieces = m_progressData->NumberOfPieces();
    progressBar->fillAmount = pieces > 0 ? static_cast<float>(m_progressData->SolvedPieceCount) / pieces : 0;
  }
  if (earnHintsButton) earnHintsButton->StartCounting();
  m_secondsFromStarting = 0;
  m_askedRewardedInterstitial = false;

  const std::string puzzle = m_gameplayData.PuzzleId.value_or("?");
  // Has to precede the progress comparison and the filling of m_isSolved, both of which read the
  // repaired indexes.
  const SnapshotRepairResult repair = RepairSnapshot(m_gameplayData, m_size);
  if (repair.Changed())
    Tovrin::Log::Warning(
        "board: snapshot of {} was inconsistent; dropped {} solved and {} group indexes, {} empty groups, "
        "re-placed {} groups, pulled {} groups back onto the board; the repaired snapshot is saved",
        puzzle, repair.droppedSolved, repair.droppedPieces, repair.droppedGroups, repair.movedMasters,
        repair.pulledBack);
  // The snapshot is the truth of what lies where: a kill between a release's two commits
  // leaves the progress record one drop behind it.
  const int solved = m_gameplayData.SolvedIndexes.Count();
  const bool progressAgrees = m_progressData->SolvedPieceCount == solved;
  if (!progressAgrees) {
    Tovrin::Log::Warning("board: progress of {} said {} solved, the board has {}; progress follows the board", puzzle,
                         m_progressData->SolvedPieceCount, solved);
    m_progressData->SolvedPieceCount = solved;
  }
  // Set again because the solved count may just have been corrected.
  if (progressBar) {
    const int pieces = m_progressData->NumberOfPieces();
    progressBar->fillAmount = pieces > 0 ? static_cast<float>(m_progressData->SolvedPieceCount) / pieces : 0;
  }
  m_isSolved.assign(static_cast<size_t>(m_size) * m_size, false);
  for (int i : m_gameplayData.SolvedIndexes.Items()) m_isSolved[i] = true;
  if (repair.Changed() || !progressAgrees) SaveSnapshot();
}

// Callers must have checked placedPiecesTrans. The side comes from the board size, so 1000 units
// at size 5 gives pieces of 200.
PlacedPiece& GameplaceController::CreateBoardPiece(PlacedPieceData data) {
  const float cell = boardSize / m_size;
  PlacedPiece& piece = placedPieceTemplate.Instantiate(*placedPiecesTrans, cell);
  piece.node().SetLocalScale(1.0f);
  piece.SetData(std::move(data));
  return piece;
}

// Places the saved groups first, gives what remains to the tray, then sets up the cells. Solved
// pieces were not cut, so their slots in byIndex stay empty and reach neither board nor tray.
void GameplaceController::SetupGameplay(std::vector<PlacedPieceData> freePieces) {
  const int n = m_size;
  // The cut pieces by index; those taken onto the board leave the tray.
  std::vector<std::optional<PlacedPieceData>> byIndex(static_cast<size_t>(n) * n);
  for (PlacedPieceData& piece : freePieces)
    if (piece.Index() >= 0 && piece.Index() < n * n) byIndex[piece.Index()] = std::move(piece);
  auto takePiece = [&byIndex](int index) -> std::optional<PlacedPieceData> {
    if (index < 0 || index >= static_cast<int>(byIndex.size())) return std::nullopt;
    std::optional<PlacedPieceData> data = std::move(byIndex[index]);
    // Moving out of an optional leaves it engaged, so without the reset the emptied piece would
    // also turn up in the tray.
    byIndex[index].reset();
    return data;
  };

  if (placedPiecesTrans) {
    // Groups out of reach were pulled back by the snapshot repair; the rest lie where they lay,
    // a group that joined over the board's edge included.
    for (PieceGroupSaveData& group : m_gameplayData.OnBoardPieces) {
      auto masterData = takePiece(group.MasterPieceIndex);
      if (!masterData) continue;  // repaired snapshots always have it; a missing cut piece is skipped
      PlacedPiece& master = CreateBoardPiece(std::move(*masterData));
      // Only the master has a stored position; the others take theirs from the anchors they
      // follow.
      master.node().SetPosition(RatioBoardToPosition({group.RatioPosition.x, group.RatioPosition.y}));
      m_onBoardPieces.push_back(&master);

      // Breadth-first from the master, each piece joined to the one it was reached from.
      std::vector<std::pair<int, PlacedPiece*>> queue{{group.MasterPieceIndex, &master}};
      std::vector<int> visited{group.MasterPieceIndex};
      for (size_t k = 0; k < queue.size(); ++k) {
        // Copied, not referenced, because push_back below may reallocate the queue.
        const auto [index, from] = queue[k];
        for (NeighbourDirection d : kNeighbourDirections) {
          const int j = PieceIndexHelper::NeighbourIndex(index, d, n);
          if (j < 0 || !group.NeighborIndexes.Contains(j) || std::find(visited.begin(), visited.end(), j) != visited.end())
            continue;
          // Marked before the piece is taken, so one reachable by two ways is handled once. In a 2
          // x 2 group the master is placed and the other three each get a single link, though the
          // block has four touching sides.
          visited.push_back(j);
          auto data = takePiece(j);
          if (!data) continue;
          PlacedPiece& piece = CreateBoardPiece(std::move(*data));
          // Sits on the anchor at once, with no flight, so pieces reached from this one find their
          // anchors in place.
          piece.SetFollower(from->CheckTrans()[Slot(d)]);
          m_onBoardPieces.push_back(&piece);
          from->Neighbors[Slot(d)] = &piece;
          piece.Neighbors[Slot(OppositeDirection(d))] = from;
          queue.push_back({j, &piece});
        }
      }
    }
  }

  std::vector<PlacedPieceData> left;
  for (std::optional<PlacedPieceData>& piece : byIndex)
    if (piece) left.push_back(std::move(*piece));
  std::vector<PlacedPieceData> trayOrder = OrderTray(std::move(left));
  if (placedHolderPieces) placedHolderPieces->SetData(boardSize / n, std::move(trayOrder));

  if (overlayPieces) {
    m_overlays = overlayPieces->SetData(n);
    // The position in m_overlays is the cell index, which Snap and LandSolvedGroup rely on when
    // they look up a cell.
    for (int i = 0; i < static_cast<int>(m_overlays.size()); ++i) {
      m_overlays[i]->SetData({PieceManager::GetPieceType(i, n), i});
      m_overlays[i]->SetUI(!m_isSolved[i], m_isSolved[i]);
    }
  }
}

// Empties both piece containers, since a group being dragged hangs under selectingPieceTrans, and
// clears the raw pointers to pieces and cells that would otherwise dangle.
void GameplaceController::CleanObjects() {
  using Tovrin::Utils::TransformExtensions::DestroyChildren;
  if (placedPiecesTrans) DestroyChildren(*placedPiecesTrans);
  if (selectingPieceTrans) DestroyChildren(*selectingPieceTrans);
  m_onBoardPieces.clear();
  m_currentPiece = nullptr;
  m_currentHolder = nullptr;
  if (overlayPieces) overlayPieces->Clean();
  m_overlays.clear();
  if (placedHolderPieces) placedHolderPieces->Clean();
  if (hintButton) hintButton->Clean();
  if (overlayButton) overlayButton->Clean();
  if (previewButton) previewButton->Clean();
}

// Clearing m_isPlaying also stops the clocks. The popup's callbacks hold the board weakly, as it
// may be gone when a button is pressed.
void GameplaceController::PauseGame() {
  m_isPlaying = false;
  GameInteractable(false);
  if (openPausePopup) {
    WeakRef<GameplaceController> self(this);
    openPausePopup([self] { if (auto* b = self.Get()) b->OnQuit(); },
                   [self] { if (auto* b = self.Get()) b->OnResume(); }, m_completionTime);
  }
}

void GameplaceController::OnResume() {
  if (m_isFinished) return;  // a finished board stays finished
  m_isPlaying = true;
  GameInteractable(true);
  // A last piece that landed while the game was paused could not finish the puzzle then.
  if (IsComplete()) CheckCorrection();
}

void GameplaceController::OnQuit() {
  // A cutting run still in progress hands nothing over to a board that was left.
  ++m_loadGeneration;
  if (m_cutting) Tovrin::Utils::Tasks::SimpleTaskExecutor::Instance().StopRoutine(m_cutting);
  m_cutting = {};
  m_isPlaying = false;
  GameInteractable(false);
  CleanObjects();
  if (auto* engine = EngineCore::CurrentOrNull()) engine->GetInput().multiTouchEnabled = false;
}

// The board centre is (0, 0) and its top right corner (1, 1), so stored positions survive zooming
// and panning. With corners (100, 100) and (500, 300), the point (400, 150) gives (0.5, -0.5).
// Points beyond the edge give values outside -1 to 1, and a board of zero width or height gives 0
// on that axis.
Vec2 GameplaceController::PositionToRatioBoard(Vec2 position) const {
  if (!placedPiecesTrans) return {};
  const auto c = placedPiecesTrans->WorldCorners();  // bl, tl, tr, br
  const Vec2 m = (c[0] + c[2]) * 0.5f;
  const float halfW = c[2].x - m.x, halfH = c[2].y - m.y;
  return {halfW != 0 ? (position.x - m.x) / halfW : 0, halfH != 0 ? (position.y - m.y) / halfH : 0};
}

// The inverse of PositionToRatioBoard: with the same corners, (0.5, -0.5) gives (400, 150) again.
Vec2 GameplaceController::RatioBoardToPosition(Vec2 ratio) const {
  if (!placedPiecesTrans) return {};
  const auto c = placedPiecesTrans->WorldCorners();
  const Vec2 m = (c[0] + c[2]) * 0.5f;
  return {m.x + ratio.x * (c[2].x - m.x), m.y + ratio.y * (c[2].y - m.y)};
}

void GameplaceController::Update() {
  if (!m_isPlaying) return;
  ReadInput();
  AdvanceClocks();
}

void GameplaceController::AdvanceClocks() {
  // Tested again because touch handling has run since the check in Update, and a stop made there
  // should not add this frame.
  if (!m_isPlaying) return;
  const float dt = Time::DeltaTime();
  m_completionTime += dt;
  m_secondsFromStarting += dt;
}

void GameplaceController::SaveSnapshot() {
  // The board goes first. If the program dies between the two saves, progress is the one left
  // behind, which ResetProperties corrects from the board.
  SaveSystem::SavePuzzleGameplay(m_gameplayData);
  if (m_progressData) SaveSystem::SavePuzzleProgress(m_progressData);
}

void GameplaceController::AnimateProgress() {
  if (!progressBar || !m_progressData) return;
  // Drops within a second of each other would otherwise leave two animations driving the same bar.
  if (m_progressTween) m_progressTween->Kill();
  const int pieces = m_size * m_size;
  // The size is at least 1, so the divisor is not zero; 9 solved of 36 fills the bar to 0.25.
  m_progressTween = Tweens::FillAmount(*progressBar, static_cast<float>(m_progressData->SolvedPieceCount) / pieces, 1.0f);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
