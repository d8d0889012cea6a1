// The hint: the board places a piece, with its whole group, on its own cells by itself.
#include "game/board/GameplaceController.h"
#include "game/board/InQueueList.h"
#include "game/board/OverlayPiece.h"
#include "game/board/PinchableScrollRect.h"
#include "game/board/PlacedPiece.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {
constexpr float kHintFlightTime = 0.5f;
}  // namespace

bool GameplaceController::AutoCorrectAPiece() {
  if (!m_isPlaying) return false;
  // While a dropped piece flies into place board input is off, and its group records are
  // already rewritten for where it lands: placing it (or the piece it joins) now would break
  // them. The tap costs nothing and can be repeated a moment later.
  if (gameplaceFade && !gameplaceFade->blocksRaycasts) return false;

  PlacedPiece* piece = nullptr;
  if (!m_onBoardPieces.empty()) {
    piece = m_onBoardPieces.back();
  } else if (placedHolderPieces && placedPiecesTrans) {
    piece = placedHolderPieces->PushFirstPiece(*placedPiecesTrans);
    // A slot under the finger may now show another piece; that touch pulls nothing.
    if (piece) m_currentHolder = nullptr;
  }
  if (!piece) return false;

  const std::vector<PlacedPiece*> group = piece->GetGroup();
  for (PlacedPiece* x : group) {
    if (selectingPieceTrans) x->node().SetParent(*selectingPieceTrans, true);
    x->SetFollower(nullptr);
    // A group taken from under the finger is no longer the finger's to drop.
    if (x == m_currentPiece) m_currentPiece = nullptr;
  }
  MarkGroupSolved(group);
  const std::vector<WeakRef<PlacedPiece>> solved(group.begin(), group.end());

  GameInteractable(false);
  const int index = piece->Index();
  Node* cellNode = index >= 0 && index < static_cast<int>(m_overlays.size()) ? &m_overlays[index]->node() : nullptr;
  WeakRef<GameplaceController> self(this);
  auto landed = [self, solved] {
    if (GameplaceController* board = self.Get()) {
      board->GameInteractable(true);
      board->LandSolvedGroup(solved);
    }
  };
  if (cellNode) {
    piece->SetFollower(cellNode, true, kHintFlightTime, std::move(landed));
  } else {
    piece->UpdatePosition(CellCentre(index));
    landed();
  }
  // The flight is seen on the whole board.
  if (pinchable) pinchable->ResetPinchable();
  // The time goes with the snapshot, as at a drop: completion saves nothing itself, so a puzzle
  // finished by a hint would otherwise keep the time of the touch before.
  if (m_progressData) m_progressData->CompletionTime = static_cast<int32_t>(m_completionTime);
  SaveSnapshot();
  return true;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
