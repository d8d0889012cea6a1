#pragma once
// One piece as a region of the whole picture: the piece is composed through its shape straight
// from the shared picture when it is drawn, so hundreds of pieces keep no pixels of their own.
#include "game/PlacedPieceData.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

// `picture` is the board's readable picture (null or empty: the piece shows nothing).
PlacedPieceData PieceOfPicture(const Tovrin::Engine::TexturePtr& picture, int size, int index);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
