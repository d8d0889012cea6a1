#pragma once
// How a piece object is built: the look values of the piece template.
#include "platform/engine/Math.h"

namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class PlacedPiece;

struct PlacedPieceTemplate {
  // The shadow sits a little below and to the right, in fractions of a cell side.
  Tovrin::Engine::Vec2 shadowOffset{0.03f, -0.04f};
  Tovrin::Engine::Color shadowColor{1, 1, 1, 0.9f};

  // A new piece object of one cell `cellSize` square under `parent`, showing nothing yet.
  PlacedPiece& Instantiate(Tovrin::Engine::Node& parent, float cellSize) const;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
