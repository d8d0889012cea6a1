/*
 * Fills in one picker item: the text shows the difficulty squared, and a single clamped t blends
 * text and icon together.
 */
#include "screens/detail/DifficultyObject.h"

#include <algorithm>
#include <string>

#include "platform/engine/Graphic.h"
#include "platform/widgets/text/Text.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

namespace {
// Linear in each channel, alpha included: with the default colours, alpha runs from 0.5 to 1, so t
// = 0.5 gives 0.75.
Color Mix(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}
}  // namespace

void DifficultyObject::Set(int difficulty) {
  if (numberOfPieces) numberOfPieces->SetText(std::to_string(difficulty * difficulty));
}

void DifficultyObject::SetColor(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (numberOfPieces) numberOfPieces->color = Mix(unselectedTextColor, selectedTextColor, t);
  if (pieceImage) pieceImage->color = Mix(unselectedPieceColor, selectedPieceColor, t);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
