#pragma once
// One group of joined pieces on the board; a lone piece is a group of one.
#include <cstdint>

#include "save/HashSetByList.h"
#include "save/SaveJson.h"
#include "save/Vector2Simplify.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct PieceGroupSaveData {
  PieceGroupSaveData(std::int32_t masterPieceIndex, HashSetByList<std::int32_t> neighborIndexes,
                     Vector2Simplify ratioPosition)
      : MasterPieceIndex(masterPieceIndex),
        NeighborIndexes(std::move(neighborIndexes)),
        RatioPosition(ratioPosition) {}

  std::int32_t MasterPieceIndex;                // the piece whose position is recorded
  HashSetByList<std::int32_t> NeighborIndexes;  // every piece of the group, the master included
  Vector2Simplify RatioPosition;                // board ratio coordinates of the master piece
};

template <>
struct JsonCodec<PieceGroupSaveData> {
  static SaveJson Write(const PieceGroupSaveData& record);
  static void Read(const SaveJson& json, PieceGroupSaveData& into);
  static PieceGroupSaveData New() { return {0, {}, {}}; }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
