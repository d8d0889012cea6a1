#pragma once
// The providers of the menus' puzzle lists. Every list is in catalogue order (sort index);
// favourites, in progress and solved are filtered from it, so a saved record naming a puzzle
// the catalogue no longer has is skipped (and kept in the store).
#include <string>

#include "screens/lists/PuzzleListBase.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

// One collection's puzzles; the collection tile names it before the detail screen opens.
class CollectionDetailDataProvider : public PuzzleListBase {
 public:
  static inline std::string CurrentCategoryId;
  std::optional<PuzzleList> GetPuzzles() override;
  bool ResetScrollOnEnable() const override { return true; }
};

// Lists of the player's own with a placeholder for an empty list.
class PlayerPuzzlesDataProvider : public PuzzleListBase {
 public:
  Tovrin::Engine::Node* nothingObj = nullptr;
  std::optional<PuzzleList> GetPuzzles() override;
  bool ResetScrollOnEnable() const override { return true; }

 protected:
  virtual PuzzleList Fetch() const = 0;
};

class FavoritedPuzzlesDataProvider : public PlayerPuzzlesDataProvider {
 protected:
  PuzzleList Fetch() const override;
};

class InprogressPuzzlesDataList : public PlayerPuzzlesDataProvider {
 protected:
  PuzzleList Fetch() const override;
};

class SolvedPuzzlesDataProvider : public PlayerPuzzlesDataProvider {
 protected:
  PuzzleList Fetch() const override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
