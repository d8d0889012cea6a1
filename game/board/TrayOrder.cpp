/*
 * Splits the free pieces into border and inner ones, moves a random few inner pieces into the
 * border list, shuffles each list and joins them. Every piece passed in comes back exactly once.
 */
#include "game/board/TrayOrder.h"

#include <algorithm>

#include "shell/ListExtensions.h"
#include "shell/RandomRange.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

bool IsBorderPiece(PlacedPieceType type) {
  // One flat side is enough; a corner piece has two.
  return HasFlag(type, PlacedPieceType::FlatUp) || HasFlag(type, PlacedPieceType::FlatDown) ||
         HasFlag(type, PlacedPieceType::FlatLeft) || HasFlag(type, PlacedPieceType::FlatRight);
}

std::vector<PlacedPieceData> OrderTray(std::vector<PlacedPieceData> freePieces, const RandomSource& randomRange) {
  const RandomSource random = randomRange ? randomRange : RandomSource(Tovrin::Utils::RandomRange);
  std::vector<PlacedPieceData> border, inner;
  for (PlacedPieceData& p : freePieces) (IsBorderPiece(p.Type()) ? border : inner).push_back(std::move(p));
  const int m = std::min(static_cast<int>(border.size()) / 4, static_cast<int>(inner.size()));
  // The upper bound is exclusive: 16 border and 9 inner pieces give m = 4, so 0 to 3 move. As k
  // stays below the inner count, back() never meets an empty list.
  const int k = m > 0 ? random(0, m) : 0;
  for (int i = 0; i < k; ++i) {
    border.push_back(std::move(inner.back()));
    inner.pop_back();
  }
  Tovrin::Utils::IListExtensions::Shuffer(border, random);
  Tovrin::Utils::IListExtensions::Shuffer(inner, random);
  for (PlacedPieceData& p : inner) border.push_back(std::move(p));
  return border;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
