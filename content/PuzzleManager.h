#pragma once
// The built-in catalogue: categories and their puzzles, read lazily once per run and kept.
// Static, main thread only.
//
// Tables (text tables, see ODSReader): "GameData/DataCategories", one category identifier per
// row; "GameData/Puzzles/<category>", one puzzle per row: identifier, cost, sort index.
// Covers: "ImageData/Categories/<category>", decoded on a worker (see CategoryData). A row that
// cannot be read (too few cells, a cell that is not a whole number, an empty line) is skipped
// with one log line naming the table and the line.
#include <string_view>
#include <vector>

#include "content/CategoryData.h"
#include "content/PuzzleData.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class PuzzleManager {
 public:
  static constexpr int kNewPuzzlesPerCategory = 8;

  // The categories in table order; the kept list, not to be changed.
  static const std::vector<CategoryData>& GetCategories();
  // The category's puzzles by sort index (the first 8 new); the kept list, not to be changed.
  // Empty when the category has no table or no readable row; that is not kept, so the next
  // call tries again.
  static const PuzzleList& GetPuzzlesByCategory(std::string_view categoryId);
  // New lists, sorted by sort index across categories, sharing the kept records.
  static PuzzleList GetAllPuzzles();
  static PuzzleList GetFavoritedPuzzles();
  static PuzzleList GetSolvedPuzzles();      // a progress record with every piece solved
  static PuzzleList GetInProgressPuzzles();  // a progress record not yet completed
  // The puzzle with this identifier, in any category; null when there is none.
  static PuzzleDataPtr FindPuzzle(std::string_view puzzleId);

  // Forgets everything read (tests, or after the built-in content changed).
  static void Reset();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
