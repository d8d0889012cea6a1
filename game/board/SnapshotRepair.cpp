#include "game/board/SnapshotRepair.h"

#include <cmath>
#include <vector>

namespace QuirraStudios::QuirraJigsawPuzzle {

SnapshotRepairResult RepairSnapshot(GameplaySaveData& data, int size) {
  SnapshotRepairResult result;
  const int count = size > 0 ? size * size : 0;
  auto inRange = [count](int i) { return i >= 0 && i < count; };

  std::vector<int> solvedOut;
  for (int i : data.SolvedIndexes.Items())
    if (!inRange(i)) solvedOut.push_back(i);
  for (int i : solvedOut) data.SolvedIndexes.Remove(i);
  result.droppedSolved = static_cast<int>(solvedOut.size());

  std::vector<bool> placed(count, false);
  std::vector<PieceGroupSaveData> kept;
  for (PieceGroupSaveData& group : data.OnBoardPieces) {
    std::vector<bool> member(count, false);
    int candidates = 0;
    for (int i : group.NeighborIndexes.Items()) {
      if (inRange(i) && !data.SolvedIndexes.Contains(i) && !placed[i]) {
        member[i] = true;
        ++candidates;
      } else {
        ++result.droppedPieces;
      }
    }
    if (candidates == 0) {
      ++result.droppedGroups;
      continue;
    }
    int master = group.MasterPieceIndex;
    if (!inRange(master) || !member[master]) {
      // Another member places the group: its place follows from the old master's one cell per step.
      int replacement = -1;
      for (int i = 0; i < count && replacement < 0; ++i)
        if (member[i]) replacement = i;
      if (inRange(master)) {
        const float cellRatio = 2.0f / size;
        group.RatioPosition.x += (replacement % size - master % size) * cellRatio;
        group.RatioPosition.y -= (replacement / size - master / size) * cellRatio;
      }
      master = replacement;
      group.MasterPieceIndex = master;
      ++result.movedMasters;
    }
    // Only the pieces linked to the master through true neighbours can be laid out.
    std::vector<int> reached{master};
    std::vector<bool> seen(count, false);
    seen[master] = true;
    for (size_t k = 0; k < reached.size(); ++k) {
      const int r = reached[k] / size, c = reached[k] % size;
      const int next[4][2] = {{r, c - 1}, {r - 1, c}, {r, c + 1}, {r + 1, c}};
      for (const auto& rc : next) {
        if (rc[0] < 0 || rc[0] >= size || rc[1] < 0 || rc[1] >= size) continue;
        const int j = rc[0] * size + rc[1];
        if (member[j] && !seen[j]) {
          seen[j] = true;
          reached.push_back(j);
        }
      }
    }
    result.droppedPieces += candidates - static_cast<int>(reached.size());
    for (int i : reached) placed[i] = true;
    if (!std::isfinite(group.RatioPosition.x) || !std::isfinite(group.RatioPosition.y)) {
      group.RatioPosition = {0, 0};
      ++result.movedMasters;
    }
    if (static_cast<int>(reached.size()) != group.NeighborIndexes.Count())
      group.NeighborIndexes = HashSetByList<int32_t>(reached);
    kept.push_back(std::move(group));
  }
  data.OnBoardPieces = std::move(kept);
  return result;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
