/*
 * Copies one piece's pixels out of the picture into a texture of its own and uploads it before
 * handing it over with the piece's type.
 */
#include "game/PieceTextureCutter.h"

#include "game/PieceCutter.h"
#include "game/PieceManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

PlacedPieceData CutPieceTexture(const Tovrin::PixelBuffer& picture, int size, int index) {
  auto texture = Tovrin::Engine::Texture::FromPixels(CutPiecePixels(picture, size, index));
  texture->Upload();
  return PlacedPieceData(PieceManager::GetPieceType(index, size), std::move(texture), index);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
