#pragma once
// The fixed table of difficulties (pieces per side) and what finishing pays.
#include <span>

namespace QuirraStudios::QuirraJigsawPuzzle {

class DifficultyManager {
 public:
  // In the order the difficulty picker shows them.
  static std::span<const int> Difficulties();
  // 0 for a difficulty that is not in the table.
  static int GetBonusCoinAmount(int difficulty);
  static int GetBonusStarAmount(int difficulty);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
