#pragma once
// The snapshot of one puzzle's board. Every piece index is in SolvedIndexes, in the
// NeighborIndexes of exactly one group of OnBoardPieces, or in neither (still in the tray).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/HashSetByList.h"
#include "save/PieceGroupSaveData.h"
#include "save/SaveJson.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct GameplaySaveData {
  explicit GameplaySaveData(std::optional<std::string> puzzleId) : PuzzleId(std::move(puzzleId)) {}

  std::optional<std::string> PuzzleId;
  std::int32_t Difficulty = -1;  // -1: no board laid out yet
  std::vector<PieceGroupSaveData> OnBoardPieces;
  HashSetByList<std::int32_t> SolvedIndexes;
};

template <>
struct JsonCodec<GameplaySaveData> {
  static SaveJson Write(const GameplaySaveData& record);
  static void Read(const SaveJson& json, GameplaySaveData& into);
  static GameplaySaveData New() { return GameplaySaveData(std::nullopt); }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
