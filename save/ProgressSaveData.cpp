/*
 * Converts a puzzle's progress to and from a JSON object and gives its piece count as a 32-bit
 * number. The count is left out of the JSON because it follows from the difficulty.
 */
#include "save/ProgressSaveData.h"

#include <algorithm>
#include <limits>

namespace QuirraStudios::QuirraJigsawPuzzle {

// The square is formed in 64 bits and capped before narrowing: a difficulty of 50000 gives
// 2500000000, returned as 2147483647. A square is not negative, so no lower limit is needed.
std::int32_t ProgressSaveData::NumberOfPieces() const {
  return static_cast<std::int32_t>(std::min<std::int64_t>(PieceCount(), std::numeric_limits<std::int32_t>::max()));
}

SaveJson JsonCodec<ProgressSaveData>::Write(const ProgressSaveData& record) {
  SaveJson json = SaveJson::object();
  WriteMember(json, "PuzzleId", record.PuzzleId);
  WriteMember(json, "Difficulty", record.Difficulty);
  WriteMember(json, "SolvedPieceCount", record.SolvedPieceCount);
  WriteMember(json, "CompletionTime", record.CompletionTime);
  WriteMember(json, "HasRemoveWatermark", record.HasRemoveWatermark);
  return json;
}

void JsonCodec<ProgressSaveData>::Read(const SaveJson& json, ProgressSaveData& into) {
  RequireObject(json);
  ReadMember(json, "PuzzleId", into.PuzzleId);
  ReadMember(json, "Difficulty", into.Difficulty);
  ReadMember(json, "SolvedPieceCount", into.SolvedPieceCount);
  ReadMember(json, "CompletionTime", into.CompletionTime);
  ReadMember(json, "HasRemoveWatermark", into.HasRemoveWatermark);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
