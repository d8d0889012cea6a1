/*
 * Supplies the base list with puzzles from PuzzleManager, queried again at each enabling.
 * CurrentCategoryId is static, so it must be set before the collection list is enabled.
 */
#include "screens/lists/PuzzleListProviders.h"

#include "content/PuzzleManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

std::optional<PuzzleList> CollectionDetailDataProvider::GetPuzzles() {
  return PuzzleManager::GetPuzzlesByCategory(CurrentCategoryId);
}

std::optional<PuzzleList> PlayerPuzzlesDataProvider::GetPuzzles() {
  PuzzleList list = Fetch();
  if (nothingObj) nothingObj->SetActive(list.empty());
  // An empty list is still a value, so SetData runs and sets the count to 0; returning nothing
  // would leave the old rows.
  return list;
}

PuzzleList FavoritedPuzzlesDataProvider::Fetch() const { return PuzzleManager::GetFavoritedPuzzles(); }
PuzzleList InprogressPuzzlesDataList::Fetch() const { return PuzzleManager::GetInProgressPuzzles(); }
PuzzleList SolvedPuzzlesDataProvider::Fetch() const { return PuzzleManager::GetSolvedPuzzles(); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
