#pragma once
// The progress of one started puzzle.
#include <cstdint>
#include <optional>
#include <string>

#include "save/SaveJson.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct ProgressSaveData {
  ProgressSaveData(std::optional<std::string> puzzleId, std::int32_t difficulty)
      : PuzzleId(std::move(puzzleId)), Difficulty(difficulty) {}

  std::optional<std::string> PuzzleId;
  std::int32_t Difficulty;  // pieces per side
  std::int32_t SolvedPieceCount = 0;
  std::int32_t CompletionTime = 0;  // whole seconds of play
  bool HasRemoveWatermark = false;

  // Derived, never stored. Wide arithmetic: a damaged difficulty must not overflow.
  bool IsCompleted() const { return std::int64_t{SolvedPieceCount} == PieceCount(); }
  std::int32_t NumberOfPieces() const;

 private:
  std::int64_t PieceCount() const { return std::int64_t{Difficulty} * Difficulty; }
};

template <>
struct JsonCodec<ProgressSaveData> {
  static SaveJson Write(const ProgressSaveData& record);
  static void Read(const SaveJson& json, ProgressSaveData& into);
  static ProgressSaveData New() { return {std::nullopt, 0}; }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
