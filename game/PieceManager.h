#pragma once
// Piece types by grid position, and the piece shape images, loaded on first use: the shapes
// are kept for the app's life, a board outline only while something shows it.
#include "game/PlacedPieceType.h"
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class PieceManager {
 public:
  static PlacedPieceType GetPieceType(int row, int col, int size) { return PieceTypeAt(row, col, size); }
  static PlacedPieceType GetPieceType(int index, int size) { return PieceTypeAt(index / size, index % size, size); }

  // The piece's silhouette ("ImageData/Pieces/fillshapes_<type>").
  static Tovrin::Engine::TexturePtr GetFillTexture(PlacedPieceType type);
  // The silhouette as a place draws it (its flash on being solved, its highlight): white, at
  // half the packaged side, so that its GPU copy, made when first drawn, is a quarter of the size.
  static Tovrin::Engine::TexturePtr GetDrawnFillTexture(PlacedPieceType type);
  // The piece's soft outline ("ImageData/Shadows/shadowshapes_<type>").
  static Tovrin::Engine::TexturePtr GetShadowTexture(PlacedPieceType type);
  // The whole grid's outline for one difficulty ("ImageData/FullBoards/boardvectors_<difficulty>"),
  // empty until its picture is decoded in the background a few frames later.
  static Tovrin::Engine::TexturePtr GetPuzzlesVectorBoardTexture(int difficulty);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
