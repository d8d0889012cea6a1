#include "game/board/SnapshotRepair.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/PieceIndexHelper.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

// A member's centre relative to its group's master, in board ratios: one cell (2 / size) per
// step, rows counting down the board while y counts up.
struct Offset {
  float x, y;
};
Offset OffsetFromMaster(int index, int master, int size) {
  const float cell = 2.0f / size;
  return {(index % size - master % size) * cell, -(index / size - master / size) * cell};
}

// A group that no piece of lies on the board (at 10 pieces a side and more, 1.1 board ratios
// is already wholly outside the clipped view) is moved the least distance that brings one
// member's centre onto an edge cell. False when it lay within reach.
bool PullWithinReach(PieceGroupSaveData& group, int size) {
  Vector2Simplify& at = group.RatioPosition;
  const bool placed = std::isfinite(at.x) && std::isfinite(at.y);
  if (placed)
    for (int i : group.NeighborIndexes.Items()) {
      const Offset o = OffsetFromMaster(i, group.MasterPieceIndex, size);
      if (OnTheBoard(at.x + o.x, at.y + o.y, size)) return false;
    }
  if (!placed) {
    at = {0, 0};
    return true;
  }
  const float edge = 1 - 1.0f / size;  // the centre of an edge cell
  float bestDistance = std::numeric_limits<float>::infinity();
  Vector2Simplify best = at;
  for (int i : group.NeighborIndexes.Items()) {
    const Offset o = OffsetFromMaster(i, group.MasterPieceIndex, size);
    const float x = at.x + o.x, y = at.y + o.y;
    const float distance = std::fabs(x - std::clamp(x, -edge, edge)) + std::fabs(y - std::clamp(y, -edge, edge));
    if (distance < bestDistance || !std::isfinite(bestDistance)) {
      bestDistance = distance;
      // From the member's clamped place back to the master: exact, however far off it lay.
      best = {std::clamp(x, -edge, edge) - o.x, std::clamp(y, -edge, edge) - o.y};
    }
  }
  at = best;
  return true;
}

}  // namespace

bool OnTheBoard(float x, float y, int size) {
  // Three quarters of the piece's cell on the board: drawn, and a touch on it lands on it.
  const float reach = 1 - 0.5f / size;
  return std::fabs(x) <= reach && std::fabs(y) <= reach;
}

SnapshotRepairResult RepairSnapshot(GameplaySaveData& data, int size) {
  SnapshotRepairResult result;
  const int count = size > 0 ? size * size : 0;
  auto inRange = [count](int i) { return i >= 0 && i < count; };

  // Rebuilt once rather than erased index by index: a hostile snapshot may hold 100,000.
  std::vector<int32_t> solved;
  for (int i : data.SolvedIndexes.Items()) {
    if (inRange(i)) solved.push_back(i);
    else ++result.droppedSolved;
  }
  if (result.droppedSolved > 0) data.SolvedIndexes = HashSetByList<int32_t>(solved);
  std::vector<bool> isSolved(count, false);
  for (int i : solved) isSolved[i] = true;

  // Marks stamped with the group's number, so that no per-group array is cleared or scanned.
  std::vector<bool> placed(count, false);
  std::vector<int> memberOf(count, -1), reachedBy(count, -1);
  std::vector<PieceGroupSaveData> kept;
  int stamp = 0;
  for (PieceGroupSaveData& group : data.OnBoardPieces) {
    ++stamp;
    std::vector<int> candidates;
    for (int i : group.NeighborIndexes.Items()) {
      if (inRange(i) && !isSolved[i] && !placed[i]) {
        memberOf[i] = stamp;
        candidates.push_back(i);
      } else {
        ++result.droppedPieces;
      }
    }
    if (candidates.empty()) {
      ++result.droppedGroups;
      continue;
    }
    int master = group.MasterPieceIndex;
    if (!inRange(master) || memberOf[master] != stamp) {
      // Another member places the group: its place follows from the old master's one cell per step.
      const int replacement = *std::min_element(candidates.begin(), candidates.end());
      if (inRange(master)) {
        const Offset o = OffsetFromMaster(replacement, master, size);
        group.RatioPosition.x += o.x;
        group.RatioPosition.y += o.y;
      }
      master = replacement;
      group.MasterPieceIndex = master;
      ++result.movedMasters;
    }
    // Only the pieces linked to the master through true neighbours can be laid out.
    std::vector<int> reached{master};
    reachedBy[master] = stamp;
    for (size_t k = 0; k < reached.size(); ++k)
      for (NeighbourDirection d : kNeighbourDirections) {
        const int j = PieceIndexHelper::NeighbourIndex(reached[k], d, size);
        if (j >= 0 && memberOf[j] == stamp && reachedBy[j] != stamp) {
          reachedBy[j] = stamp;
          reached.push_back(j);
        }
      }
    result.droppedPieces += static_cast<int>(candidates.size() - reached.size());
    for (int i : reached) placed[i] = true;
    if (static_cast<int>(reached.size()) != group.NeighborIndexes.Count())
      group.NeighborIndexes = HashSetByList<int32_t>(reached);
    if (PullWithinReach(group, size)) ++result.pulledBack;
    kept.push_back(std::move(group));
  }
  data.OnBoardPieces = std::move(kept);
  return result;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
