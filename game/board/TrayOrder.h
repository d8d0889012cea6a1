#pragma once
// The order in which the tray offers the free pieces: the border pieces first, with a few
// inner pieces shuffled in among them, then the inner pieces.
#include <functional>
#include <vector>

#include "game/PlacedPieceData.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

// randomRange(minInclusive, maxExclusive) -> int; the global generator when empty.
using RandomSource = std::function<int(int, int)>;

std::vector<PlacedPieceData> OrderTray(std::vector<PlacedPieceData> freePieces, const RandomSource& randomRange = {});

bool IsBorderPiece(PlacedPieceType type);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
