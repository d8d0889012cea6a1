#include "app/SceneLabels.h"

#include <utility>

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

Text& Label(Node& n, float size, Color color, TextAnchor alignment, bool bold) {
  auto& text = n.AddComponent<Text>();
  text.SetFontSize(size);
  text.color = color;
  text.SetAlignment(alignment);
  text.SetBold(bold);
  text.raycastTarget = false;
  return text;
}

Image& Icon(Node& n, TexturePtr texture, Color color) {
  auto& image = n.AddComponent<Image>();
  image.SetTexture(std::move(texture));
  image.color = color;
  image.raycastTarget = false;
  return image;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
