#pragma once
// One puzzle of the built-in catalogue; read-only once built.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QuirraStudios::QuirraJigsawPuzzle {

class PuzzleData {
 public:
  PuzzleData(std::string puzzleId, std::int32_t cost, bool isNew, std::string categoryId, std::int32_t sortIndex)
      : m_puzzleId(std::move(puzzleId)),
        m_cost(cost),
        m_isNew(isNew),
        m_categoryId(std::move(categoryId)),
        m_sortIndex(sortIndex) {}

  // Unique in the whole catalogue: names the picture file and keys the saved records.
  const std::string& PuzzleId() const { return m_puzzleId; }
  std::int32_t Cost() const { return m_cost; }  // carried, read by nothing
  // Among the first 8 of its category in sort order.
  bool IsNew() const { return m_isNew; }
  const std::string& CategoryId() const { return m_categoryId; }
  std::int32_t SortIndex() const { return m_sortIndex; }  // lower comes first

  // The picture's URL, also its key in the picture store: the built-in content location,
  // "/PuzzleImages/", the category, "/", the puzzle and ".jpg".
  std::string GetStreamingAssetsTexturePath() const;

 private:
  std::string m_puzzleId;
  std::int32_t m_cost;
  bool m_isNew;
  std::string m_categoryId;
  std::int32_t m_sortIndex;
};

// Puzzles are shared: every list holds the same records.
using PuzzleDataPtr = std::shared_ptr<const PuzzleData>;
using PuzzleList = std::vector<PuzzleDataPtr>;

}  // namespace QuirraStudios::QuirraJigsawPuzzle
