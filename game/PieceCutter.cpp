#include "game/PieceCutter.h"

#include <algorithm>
#include <cstring>

#include "game/PieceIndexHelper.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

PieceSpan GetPieceSpan(int pictureWidth, int pictureHeight, int size, int index, PlacedPieceType type) {
  const auto [row, col] = PieceIndexHelper::FlatIndexToGridIndex(index, size);
  // Whole-pixel cells; a remainder strip at the right or top belongs to no cell.
  const double cw = pictureWidth / size;
  const double ch = pictureHeight / size;

  const double x0 = col * cw;
  const double left = HasFlag(type, PlacedPieceType::FlatLeft) ? x0 : x0 - cw / 2;
  const double right = HasFlag(type, PlacedPieceType::FlatRight) ? x0 + cw : x0 + cw + cw / 2;
  // Picture rows count from the bottom, grid rows from the top.
  const double y0 = (size - 1 - row) * ch;
  const double bottom = HasFlag(type, PlacedPieceType::FlatDown) ? y0 : y0 - ch / 2;
  const double top = HasFlag(type, PlacedPieceType::FlatUp) ? y0 + ch : y0 + ch + ch / 2;

  return PieceSpan{static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(right - left + 1),
                   static_cast<int>(top - bottom + 1)};
}

Tovrin::PixelBuffer CutPiecePixels(const Tovrin::PixelBuffer& picture, int size, int index) {
  const auto [row, col] = PieceIndexHelper::FlatIndexToGridIndex(index, size);
  const PieceSpan span = GetPieceSpan(picture.width, picture.height, size, index, PieceTypeAt(row, col, size));
  Tovrin::PixelBuffer piece(span.width, span.height);
  if (picture.Empty()) return piece;

  // Only pixels inside the picture are copied; everything else stays transparent.
  // A position past the right edge is outside too: it must not wrap into the next row.
  const int firstX = std::max(0, -span.left);
  const int endX = std::clamp(picture.width - span.left, 0, span.width);
  if (firstX >= endX) return piece;
  for (int y = 0; y < span.height; ++y) {
    const int sourceY = span.bottom + y;
    if (sourceY < 0 || sourceY >= picture.height) continue;
    std::memcpy(&piece.At(firstX, y), &picture.At(span.left + firstX, sourceY),
                static_cast<size_t>(endX - firstX) * sizeof(Tovrin::Rgba32));
  }
  return piece;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
