#pragma once
// A raycast target that draws nothing: makes a node touchable over its rectangle.
#include "platform/engine/Graphic.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class TouchArea : public Tovrin::Engine::Graphic {
 public:
  void Draw(Tovrin::Engine::DrawContext&) override {}
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
