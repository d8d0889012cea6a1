/*
 * Finds what a difficulty pays by its position in kDifficulties. The three arrays are parallel: an
 * entry added or moved in one must be added or moved in the others.
 */
#include "game/DifficultyManager.h"

#include <algorithm>
#include <array>

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

constexpr std::array<int, 6> kDifficulties{6, 8, 10, 12, 15, 20};
constexpr std::array<int, 6> kBonusCoins{7, 15, 30, 50, 85, 200};
constexpr std::array<int, 6> kBonusStars{2, 4, 10, 16, 25, 50};

// For 12 the position is 3, which pays 50 coins and 16 stars; 7 is not found and pays 0.
int AtPositionOf(int difficulty, const std::array<int, 6>& values) {
  const auto found = std::find(kDifficulties.begin(), kDifficulties.end(), difficulty);
  return found == kDifficulties.end() ? 0 : values[found - kDifficulties.begin()];
}

}  // namespace

std::span<const int> DifficultyManager::Difficulties() { return kDifficulties; }
int DifficultyManager::GetBonusCoinAmount(int difficulty) { return AtPositionOf(difficulty, kBonusCoins); }
int DifficultyManager::GetBonusStarAmount(int difficulty) { return AtPositionOf(difficulty, kBonusStars); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
