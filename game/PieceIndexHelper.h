#pragma once
// Flat piece index <-> (row, column), and the neighbours of a piece. Row 0 is the picture's
// top row.
#include <array>
#include <utility>

namespace QuirraStudios::QuirraJigsawPuzzle {

// Neighbour directions, in the order the whole board uses: a piece's neighbour slots and check
// anchors are indexed by them.
enum class NeighbourDirection : int { Left = 0, Up = 1, Right = 2, Down = 3 };

inline constexpr std::array<NeighbourDirection, 4> kNeighbourDirections{
    NeighbourDirection::Left, NeighbourDirection::Up, NeighbourDirection::Right, NeighbourDirection::Down};

// The slot of a direction in a piece's neighbour and anchor arrays.
constexpr int Slot(NeighbourDirection direction) { return static_cast<int>(direction); }

constexpr NeighbourDirection OppositeDirection(NeighbourDirection direction) {
  return static_cast<NeighbourDirection>((Slot(direction) + 2) % 4);
}

class PieceIndexHelper {
 public:
  // (row, column) of a flat index.
  static constexpr std::pair<int, int> FlatIndexToGridIndex(int index, int size) { return {index / size, index % size}; }
  // x is the row, y the column.
  static constexpr int GridIndexToFlatIndex(int x, int y, int size) { return x * size + y; }

  // The piece next to `index` on a size x size board in `direction`; -1 past the board's edge.
  static constexpr int NeighbourIndex(int index, NeighbourDirection direction, int size) {
    const int row = index / size, col = index % size;
    switch (direction) {
      case NeighbourDirection::Left: return col > 0 ? index - 1 : -1;
      case NeighbourDirection::Up: return row > 0 ? index - size : -1;
      case NeighbourDirection::Right: return col < size - 1 ? index + 1 : -1;
      case NeighbourDirection::Down: return row < size - 1 ? index + size : -1;
    }
    return -1;
  }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
