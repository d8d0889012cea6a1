// The board's touch handling: the per-frame reader of the driving finger, picking pieces up
// from the board or pulling them out of the tray, dragging, and the drop: back to the tray,
// a join with a true neighbour, or a snap to a cell (solved when it is the piece's own).
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/board/GameplaceController.h"
#include "game/PieceIndexHelper.h"
#include "game/board/InQueueList.h"
#include "game/board/OverlayPiece.h"
#include "game/board/PinchableScrollRect.h"
#include "game/board/PlacedPiece.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/TweenShortcuts.h"
#include "shell/audio/AudioManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {
constexpr float kDropFlightTime = 0.2f;
constexpr float kJoinDistance = 0.5f;    // cell sides from the neighbour's check anchor
constexpr float kOwnCellDistance = 0.7f; // cell sides from the piece's own cell
constexpr float kPullUp = 40;            // pixels up that pull a piece out of the tray
constexpr float kTrayScroll = 100;       // pixels sideways that make the touch a tray scroll

void PlaySound(AudioManager::SoundType sound) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(sound);
}

void BoardViewEnabled(PinchableScrollRect* view, bool enabled) {
  if (view) view->SetEnabled(enabled);
}
}  // namespace

// Boils the first touch down to a press, a drag or a release and runs the matching handler. The
// finger id goes back to -1 only in a frame without touches, so after the driving finger lifts,
// another finger still resting on the screen does not start a new press.
void GameplaceController::ReadInput() {
  auto* engine = EngineCore::CurrentOrNull();
  if (!engine) return;
  const Input& input = engine->GetInput();
  bool down = false, drag = false, release = false;
  if (input.TouchCount() == 0) {
    // A touch the engine dropped without an end phase is closed here, at its last position.
    release = m_wasMouseDown;
    m_currentFingerId = -1;
  } else {
    const Touch& touch = input.GetTouch(0);
    if (m_currentFingerId < 0 && touch.phase == TouchPhase::Began) {
      m_currentFingerId = touch.fingerId;
      m_mousePosition = touch.position;
      down = true;
    } else if (touch.fingerId == m_currentFingerId && touch.phase == TouchPhase::Moved) {
      m_mousePosition = touch.position;
      drag = true;
    } else if (touch.fingerId == m_currentFingerId && touch.phase == TouchPhase::Ended) {
      m_mousePosition = touch.position;
      release = true;
    }
  }
  if (down && !m_wasMouseDown) {
    OnMouseDownHandle(m_mousePosition);
    // The later drag distances for pulling and tray scrolling are measured from this point, not
    // from the previous frame.
    m_mouseDownPosition = m_mousePosition;
    m_pushableFromQueue = true;
    m_wasMouseDown = true;
  }
  if (m_wasMouseDown && drag) OnMouseDragHandle(m_mousePosition);
  if (m_wasMouseDown && release) {
    // Read before the release is handled, because a drop that lands at once clears m_currentPiece
    // and the snapshot would then not be saved. The handlers update the group and solved records
    // before any flight starts, so the save already holds the outcome of the drop.
    const bool heldPiece = m_currentPiece != nullptr;
    OnMouseUpHandle(m_mousePosition);
    if (heldPiece) SaveSnapshot();
    m_currentPiece = nullptr;
    m_currentHolder = nullptr;
    m_pushableFromQueue = false;
    m_wasMouseDown = false;
  }
}

// Tries the tray first, then a board piece. If no board piece is held, it also looks for a solved
// cell under the finger and starts the blur, which blocks dragging and dropping for the rest of
// this touch.
void GameplaceController::OnMouseDownHandle(Vec2 pos) {
  if (m_currentPiece || m_currentHolder) return;
  m_currentHolder = GetComponentRaycast<InQueueElement>(pos);
  if (m_currentHolder) {
    BoardViewEnabled(pinchable, false);
  } else if ((m_currentPiece = GetComponentRaycast<PlacedPiece>(pos))) {
    // The group is drawn above everything while it is dragged.
    if (selectingPieceTrans)
      for (PlacedPiece* p : m_currentPiece->GetGroup()) p->node().SetParent(*selectingPieceTrans, true);
    // Keeps the grabbed spot under the finger: a piece at (300, 200) touched at (290, 195) gives
    // (10, 5), so a drag to (400, 400) puts the piece at (410, 405).
    m_offset = m_currentPiece->Position() - pos;
    BoardViewEnabled(pinchable, false);
  }
  if (!m_currentPiece) {
    OverlayPiece* cell = GetComponentRaycast<OverlayPiece>(pos);
    if (cell && IsSolved(cell->Data().Index)) {
      m_isBlurCorrectPieces = true;
      BlurCorrectOverlays(true);
    }
  }
}

void GameplaceController::OnMouseDragHandle(Vec2 pos) {
  if (!m_pushableFromQueue || m_isBlurCorrectPieces) return;
  // Tested before the upward pull, so a move that passes both limits counts as a scroll. From
  // (500, 100), reaching (610, 150) is 110 sideways and scrolls the tray, while (530, 145) is 30
  // sideways and 45 up and pulls the piece out.
  if (!m_currentPiece && m_currentHolder && std::fabs(m_mouseDownPosition.x - pos.x) > kTrayScroll) {
    m_pushableFromQueue = false;  // this touch scrolls the tray
    return;
  }
  if (m_currentPiece) {
    m_currentPiece->UpdatePosition(pos + m_offset);
  } else if (m_currentHolder && pos.y - m_mouseDownPosition.y > kPullUp && placedHolderPieces && selectingPieceTrans) {
    // Stops the strip's own drag and momentum.
    placedHolderPieces->SetEnabled(false);
    placedHolderPieces->SetEnabled(true);
    if (PlacedPiece* piece = placedHolderPieces->PushPiece(m_currentHolder->Index, *selectingPieceTrans)) {
      m_currentPiece = piece;
      m_onBoardPieces.push_back(piece);
      piece->SetFollower(nullptr);
      // A piece pulled out of the tray rides centred under the finger.
      m_offset = {0, 0};
      piece->UpdatePosition(pos);
    }
    // Cleared even when the tray gave no piece, so the pull is tried once per touch.
    m_currentHolder = nullptr;
  }
}

void GameplaceController::OnMouseUpHandle(Vec2 pos) {
  // Comes first because the paths below return early, and the board view must be usable again
  // after each of them.
  BoardViewEnabled(pinchable, true);
  if (m_progressData) m_progressData->CompletionTime = static_cast<int32_t>(m_completionTime);
  if (m_isBlurCorrectPieces) {
    m_isBlurCorrectPieces = false;
    BlurCorrectOverlays(false);
    return;
  }
  if (!m_currentPiece) return;
  PlacedPiece& piece = *m_currentPiece;
  const std::vector<PlacedPiece*> group = piece.GetGroup();
  // Only a single piece can go back to the tray. A joined group released below the boundary is
  // dropped on the board instead.
  if (boundaryTrans && placedHolderPieces && pos.y < boundaryTrans->Position().y && group.size() == 1) {
    ReturnToTray(piece);
    return;
  }
  DropOnBoard(piece, group);
}

void GameplaceController::ReturnToTray(PlacedPiece& piece) {
  placedHolderPieces->PullPiece(piece);
  RemoveOnBoard(piece);
  // A single piece is the master of its own record. One that came out of the tray during this same
  // touch has no record yet, and then nothing is erased.
  RemoveGroupByMaster(piece.Index());
}

void GameplaceController::DropOnBoard(PlacedPiece& piece, const std::vector<PlacedPiece*>& group) {
  // A piece dropped right after leaving the tray is still growing: it lands at board size,
  // so that the cell side measured from its anchors is the real one.
  Tweens::Kill(&piece.node(), true);
  if (placedPiecesTrans)
    for (PlacedPiece* p : group) {
      p->node().SetParent(*placedPiecesTrans, true);
      p->node().SetAsLastSibling();
    }
  // A join takes precedence: Snap runs only when no neighbour was close enough, so a group can
  // attach to a neighbour even when its own cell is within reach.
  if (!TryJoin(group)) Snap(piece, group);
}

// Measures the side from the piece's position to its left anchor, so it follows the current zoom.
// Without that anchor the result is 0, which rules out a join and the own-cell preference in Snap,
// leaving only the nearest cell.
float GameplaceController::CellSideOnScreen(const PlacedPiece& piece) const {
  return piece.leftCheck ? Vec2::Distance(piece.Position(), piece.leftCheck->Position()) : 0;
}

// Looks for a dragged piece whose true neighbour lies on the board with its anchor in reach, and
// joins the first pair found, not the closest. With a cell side of 80 the reach is 40: a distance
// of 39 joins, 40 does not.
bool GameplaceController::TryJoin(const std::vector<PlacedPiece*>& group) {
  if (group.empty()) return false;
  const int n = m_size;
  const float reach = CellSideOnScreen(*group.front()) * kJoinDistance;
  for (PlacedPiece* a : group) {
    for (PlacedPiece* b : m_onBoardPieces) {
      if (std::find(group.begin(), group.end(), b) != group.end()) continue;
      const auto anchors = b->CheckTrans();
      for (NeighbourDirection d : kNeighbourDirections) {
        if (!anchors[Slot(d)] || a->Index() != PieceIndexHelper::NeighbourIndex(b->Index(), d, n)) continue;
        const Vec2 anchorPos = anchors[Slot(d)]->Position();
        if (Vec2::Distance(a->Position(), anchorPos) >= reach) continue;

        // Join A to B on B's side d.
        GameInteractable(false);
        PieceGroupSaveData& ra = GroupOrNew(a->Index());
        // The stored position is that of the master, so the joining piece becomes master and the
        // anchor it flies to is recorded. A snapshot saved during the flight therefore restores
        // the group where it lands.
        ra.MasterPieceIndex = a->Index();
        ra.RatioPosition = {PositionToRatioBoard(anchorPos).x, PositionToRatioBoard(anchorPos).y};
        const int aIndex = a->Index();
        auto& groups = m_gameplayData.OnBoardPieces;
        // Looked up only after GroupOrNew, which may append a record and move the others. The
        // union comes before the erase for the same reason: {6, 7} joined to {5} becomes {5, 6, 7}
        // in the joiner's record, and then the other record goes.
        auto rb = std::find_if(groups.begin(), groups.end(),
                               [&](const PieceGroupSaveData& g) { return g.NeighborIndexes.Contains(b->Index()); });
        auto raIt = std::find_if(groups.begin(), groups.end(),
                                 [&](const PieceGroupSaveData& g) { return g.NeighborIndexes.Contains(aIndex); });
        if (rb != groups.end() && rb != raIt) {
          raIt->NeighborIndexes.UnionWith(rb->NeighborIndexes);
          groups.erase(rb);
        }
        // The board or either piece may be gone when the flight ends, so each is held weakly and
        // checked on its own.
        WeakRef<GameplaceController> self(this);
        WeakRef<PlacedPiece> joiner(a), joined(b);
        a->SetFollower(anchors[Slot(d)], true, kDropFlightTime, [self, joiner, joined, d] {
          GameplaceController* board = self.Get();
          PlacedPiece* pa = joiner.Get();
          PlacedPiece* pb = joined.Get();
          if (board) board->GameInteractable(true);
          if (pa) pa->SetFollower(nullptr);
          if (pa && pb) {
            pb->Neighbors[Slot(d)] = pa;
            pa->Neighbors[Slot(OppositeDirection(d))] = pb;
          }
          PlaySound(AudioManager::SoundType::PutPieceCorrect);
        });
        return true;
      }
    }
  }
  return false;
}

// Cells are numbered row by row from the top left, in board ratios from -1 to 1 with y upwards.
// For n = 4, index 6 is column 2, row 1, giving x = -1 + 5/4 = 0.25 and y = 1 - 3/4 = 0.25.
Vec2 GameplaceController::CellCentre(int index) const {
  const int n = m_size;
  const float col = static_cast<float>(index % n), row = static_cast<float>(index / n);
  return RatioBoardToPosition({-1 + (2 * col + 1) / n, 1 - (2 * row + 1) / n});
}

// Compares all cells. A position outside the board gets the closest edge cell, and on a tie the
// lower index stays.
int GameplaceController::NearestCell(Vec2 worldPos) const {
  int best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < m_size * m_size; ++i) {
    const float d = Vec2::Distance(CellCentre(i), worldPos);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// The own cell attracts from further away than the others. With a side of 100, a piece 65 to the
// right of its own centre is just 35 from the next cell, yet 65 is below 70 and it goes home.
void GameplaceController::Snap(PlacedPiece& piece, const std::vector<PlacedPiece*>& group) {
  const int own = piece.Index();
  GroupOrNew(own).MasterPieceIndex = own;
  const float side = CellSideOnScreen(piece);
  const int target =
      Vec2::Distance(CellCentre(own), piece.Position()) < side * kOwnCellDistance ? own : NearestCell(piece.Position());
  const Vec2 targetRatio = PositionToRatioBoard(CellCentre(target));
  GroupOrNew(own).RatioPosition = {targetRatio.x, targetRatio.y};
  const bool correct = target == own;
  std::vector<WeakRef<PlacedPiece>> solved;
  if (correct) {
    // Recorded before the flight so that the save after the release includes it; the animation and
    // the removal of the pieces wait for the landing. The whole group counts, since joined pieces
    // are true neighbours and fit together with the dragged one.
    MarkGroupSolved(group);
    solved.assign(group.begin(), group.end());
  }
  GameInteractable(false);
  Node* cellNode = target < static_cast<int>(m_overlays.size()) ? &m_overlays[target]->node() : nullptr;
  WeakRef<GameplaceController> self(this);
  WeakRef<PlacedPiece> mover(&piece);
  auto landed = [self, mover, correct, solved] {
    GameplaceController* board = self.Get();
    if (board) board->GameInteractable(true);
    if (correct) {
      if (board) board->LandSolvedGroup(solved);
    } else {
      if (PlacedPiece* p = mover.Get()) p->SetFollower(nullptr);
      PlaySound(AudioManager::SoundType::PutPiece);
    }
  };
  if (cellNode) {
    piece.SetFollower(cellNode, true, kDropFlightTime, std::move(landed));
  } else {
    // Without a cell node there is no flight, so the landing code runs inside the release handler.
    piece.UpdatePosition(CellCentre(target));
    landed();
  }
}

void GameplaceController::MarkGroupSolved(const std::vector<PlacedPiece*>& group) {
  for (PlacedPiece* x : group) {
    RemoveOnBoard(*x);
    const int index = x->Index();
    if (index >= 0 && index < static_cast<int>(m_isSolved.size())) m_isSolved[index] = true;
    RemoveGroupByMaster(index);  // the group's one record goes with whichever piece is its master
    m_gameplayData.SolvedIndexes.Add(index);
  }
  if (m_progressData) m_progressData->SolvedPieceCount = m_gameplayData.SolvedIndexes.Count();
  AnimateProgress();
}

void GameplaceController::LandSolvedGroup(const std::vector<WeakRef<PlacedPiece>>& solved) {
  for (const WeakRef<PlacedPiece>& x : solved) {
    PlacedPiece* p = x.Get();
    if (!p) continue;
    // The node is destroyed just below, so the held pointer must not outlive it.
    if (p == m_currentPiece) m_currentPiece = nullptr;
    const int index = p->Index();
    if (index >= 0 && index < static_cast<int>(m_overlays.size())) m_overlays[index]->CorrectAnim();
    p->node().Destroy();
  }
  CheckCorrection();
  PlaySound(AudioManager::SoundType::PutPieceCorrect);
}

void GameplaceController::RemoveOnBoard(PlacedPiece& piece) { std::erase(m_onBoardPieces, &piece); }

PieceGroupSaveData* GameplaceController::FirstGroupContaining(int index) {
  for (PieceGroupSaveData& g : m_gameplayData.OnBoardPieces)
    if (g.NeighborIndexes.Contains(index)) return &g;
  return nullptr;
}

// The returned reference is good only until a record is added or erased, so callers use it at once
// or ask again.
PieceGroupSaveData& GameplaceController::GroupOrNew(int index) {
  if (PieceGroupSaveData* found = FirstGroupContaining(index)) return *found;
  HashSetByList<int32_t> members;
  members.Add(index);
  return m_gameplayData.OnBoardPieces.emplace_back(index, std::move(members), Vector2Simplify{});
}

// Matches the master, not the members: for a group {5, 6, 7} with master 6, calls with 5 or 7
// leave its record alone.
void GameplaceController::RemoveGroupByMaster(int masterIndex) {
  auto& groups = m_gameplayData.OnBoardPieces;
  auto it = std::find_if(groups.begin(), groups.end(),
                         [masterIndex](const PieceGroupSaveData& g) { return g.MasterPieceIndex == masterIndex; });
  if (it != groups.end()) groups.erase(it);
}

void GameplaceController::BlurCorrectOverlays(bool blur) {
  for (int i = 0; i < static_cast<int>(m_overlays.size()); ++i)
    if (IsSolved(i)) m_overlays[i]->BlurIfCorrect(blur);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
