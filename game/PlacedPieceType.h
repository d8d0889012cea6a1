#pragma once
// A piece's outline as flags. The value, written in decimal, names the piece's
// shape images, so the numbers are fixed.
#include <cstdint>

namespace QuirraStudios::QuirraJigsawPuzzle {

enum class PlacedPieceType : int32_t {
  None = 0,
  ConvexHorizontal = 1,  // tabs on the left and right sides
  ConvexVertical = 2,    // tabs on the top and bottom sides
  ConcaveHorizontal = 4, // sockets on the left and right sides
  ConcaveVertical = 8,   // sockets on the top and bottom sides
  FlatUp = 16,
  FlatRight = 32,
  FlatLeft = 64,
  FlatDown = 128,
};

constexpr PlacedPieceType operator|(PlacedPieceType a, PlacedPieceType b) {
  return static_cast<PlacedPieceType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr PlacedPieceType& operator|=(PlacedPieceType& a, PlacedPieceType b) { return a = a | b; }
constexpr bool HasFlag(PlacedPieceType type, PlacedPieceType flag) {
  return (static_cast<int32_t>(type) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}
constexpr int32_t ToInt(PlacedPieceType type) { return static_cast<int32_t>(type); }

// The checkerboard rule: shapes follow from the grid position alone, so every tab
// meets its neighbour's socket. Border flags are added on top of the parity bits.
constexpr PlacedPieceType PieceTypeAt(int row, int col, int size) {
  PlacedPieceType type = (row + col) % 2 == 0
                             ? PlacedPieceType::ConvexHorizontal | PlacedPieceType::ConcaveVertical
                             : PlacedPieceType::ConvexVertical | PlacedPieceType::ConcaveHorizontal;
  if (row == 0) type |= PlacedPieceType::FlatUp;
  if (row == size - 1) type |= PlacedPieceType::FlatDown;
  if (col == 0) type |= PlacedPieceType::FlatLeft;
  if (col == size - 1) type |= PlacedPieceType::FlatRight;
  return type;
}

// Every type value that occurs over the six difficulties.
inline constexpr int32_t kAllPieceTypeValues[] = {6, 9, 22, 25, 38, 41, 54, 57, 70, 73, 89, 134, 137, 169, 198, 201};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
