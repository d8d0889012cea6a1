#pragma once
// Cuts one piece into its own texture, uploaded once without mipmaps and with its
// CPU copy dropped, so that hundreds of pieces do not keep readable copies.
#include "game/PlacedPieceData.h"
#include <cstddef>  // Pixels.h uses size_t without including it

#include "platform/engine/Pixels.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

PlacedPieceData CutPieceTexture(const Tovrin::PixelBuffer& picture, int size, int index);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
