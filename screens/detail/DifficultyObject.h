#pragma once
// One item of the difficulty picker: the piece count and a piece icon, coloured between the
// unselected and selected looks as it nears the picker's centre.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Tovrin::Engine {
class Image;
class Node;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class DifficultyObject : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::Text* numberOfPieces = nullptr;
  Tovrin::Engine::Image* pieceImage = nullptr;
  Tovrin::Engine::Color selectedPieceColor = Tovrin::Engine::Color::White();
  Tovrin::Engine::Color selectedTextColor = Tovrin::Engine::Color::White();
  Tovrin::Engine::Color unselectedPieceColor{1, 1, 1, 0.5f};
  Tovrin::Engine::Color unselectedTextColor{1, 1, 1, 0.5f};

  // Shows difficulty² as the number of pieces.
  void Set(int difficulty);
  // t = 0 unselected … 1 selected, clamped.
  void SetColor(float t);
  Tovrin::Engine::Node& RectTransform() const { return node(); }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
