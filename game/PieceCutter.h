#pragma once
// Cutting one piece's pixels out of a whole picture. A piece covers its cell and
// half a cell beyond it on every side that is not straight; pixels that fall
// outside the picture are transparent.
#include "game/PlacedPieceType.h"
#include <cstddef>  // Pixels.h uses size_t without including it

#include "platform/engine/Pixels.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

// Where a piece lies in the picture, in whole pixels, bottom-up like the picture.
// Both ends are included, so width = right - left + 1.
struct PieceSpan {
  int left = 0, bottom = 0, width = 0, height = 0;
  friend bool operator==(const PieceSpan&, const PieceSpan&) = default;
};

PieceSpan GetPieceSpan(int pictureWidth, int pictureHeight, int size, int index, PlacedPieceType type);

// The piece's pixels; `picture` has bottom-up rows.
Tovrin::PixelBuffer CutPiecePixels(const Tovrin::PixelBuffer& picture, int size, int index);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
