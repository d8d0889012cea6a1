#pragma once
// The product of cutting one piece: its type, its own texture and its correct place.
#include <cstdint>

#include "game/PlacedPieceType.h"
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class PlacedPieceData {
 public:
  PlacedPieceData(PlacedPieceType type, Tovrin::Engine::TexturePtr texture, int32_t index)
      : type_(type), texture_(std::move(texture)), index_(index) {}

  PlacedPieceType Type() const { return type_; }
  // Handed on to the piece object that shows it, which releases it when destroyed.
  const Tovrin::Engine::TexturePtr& Texture() const { return texture_; }
  int32_t Index() const { return index_; }

 private:
  PlacedPieceType type_;
  Tovrin::Engine::TexturePtr texture_;
  int32_t index_;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
