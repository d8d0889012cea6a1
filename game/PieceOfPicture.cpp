/*
 * Describes one grid piece as an outline type plus a region of the shared picture, found by
 * dividing the piece's pixel span by the picture's size.
 */
#include "game/PieceOfPicture.h"

#include "game/PieceCutter.h"
#include "game/PieceManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

PlacedPieceData PieceOfPicture(const Tovrin::Engine::TexturePtr& picture, int size, int index) {
  const PlacedPieceType type = PieceManager::GetPieceType(index, size);
  Tovrin::Engine::Rect region{0, 0, 1, 1};
  const int w = picture ? picture->Width() : 0, h = picture ? picture->Height() : 0;
  // Guards the divisions below; a null or empty picture keeps the full 0..1 region.
  if (w > 0 && h > 0) {
    const PieceSpan span = GetPieceSpan(w, h, size, index, type);
    // In a picture 1000 pixels wide, left 250 and width 300 give 0.25 and 0.3.
    region = {static_cast<float>(span.left) / w, static_cast<float>(span.bottom) / h, static_cast<float>(span.width) / w,
              static_cast<float>(span.height) / h};
  }
  return PlacedPieceData(type, picture, region, index);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
