#pragma once
// The side of the square board in layout units at zoom 1: the board's viewport, its content
// and the span the cells are laid out on. Board ratios (-1 ... 1) are independent of it.

namespace QuirraStudios::QuirraJigsawPuzzle {

inline constexpr float kBoardSize = 1000;

}  // namespace QuirraStudios::QuirraJigsawPuzzle
