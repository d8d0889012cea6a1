#pragma once
// The product of cutting one piece: its type, the region of the puzzle's picture it shows and
// its correct place. Every piece of a board shares the one picture; none holds pixels of its own.
#include <cstdint>

#include "game/PlacedPieceType.h"
#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class PlacedPieceData {
 public:
  PlacedPieceData(PlacedPieceType type, Tovrin::Engine::TexturePtr picture, Tovrin::Engine::Rect region, int32_t index)
      : type_(type), picture_(std::move(picture)), region_(region), index_(index) {}

  PlacedPieceType Type() const { return type_; }
  // The whole picture, shared by the board's pieces (readable, so a piece is composed from it).
  const Tovrin::Engine::TexturePtr& Picture() const { return picture_; }
  // The piece's span of the picture, as texture coordinates (0..1, from the bottom-left).
  Tovrin::Engine::Rect Region() const { return region_; }
  int32_t Index() const { return index_; }

 private:
  PlacedPieceType type_;
  Tovrin::Engine::TexturePtr picture_;
  Tovrin::Engine::Rect region_;
  int32_t index_;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
