#pragma once
// Flat piece index <-> (row, column). Row 0 is the picture's top row.
#include <utility>

namespace QuirraStudios::QuirraJigsawPuzzle {

class PieceIndexHelper {
 public:
  // (row, column) of a flat index.
  static std::pair<int, int> FlatIndexToGridIndex(int index, int size) { return {index / size, index % size}; }
  // x is the row, y the column.
  static int GridIndexToFlatIndex(int x, int y, int size) { return x * size + y; }
};

// Neighbour directions, in the order the whole board uses.
enum class NeighbourDirection : int { Left = 0, Up = 1, Right = 2, Down = 3 };

constexpr int OppositeDirection(int direction) { return (direction + 2) % 4; }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
