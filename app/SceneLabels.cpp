/*
 * Adds text and image components to nodes the caller has already made, with touches switched off.
 * Bound builds on the centred Label, which in turn forwards to the one taking an alignment.
 */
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

// The fourth argument picks the overload: a bool comes here, a TextAnchor goes to the one above.
Text& Label(Node& n, float size, Color color, bool bold) {
  return Label(n, size, color, TextAnchor::MiddleCenter, bold);
}

LocalizedLabel& Bound(Node& n, const char* table, const char* key, float size, Color color, bool bold) {
  Text& text = Label(n, size, color, bold);
  auto& label = n.AddComponent<LocalizedLabel>();
  // Set before the entry, so the label already knows its text when the entry arrives.
  label.target = &text;
  label.SetEntry(table, key);
  return label;
}

Image& Icon(Node& n, TexturePtr texture, Color color) {
  auto& image = n.AddComponent<Image>();
  image.SetTexture(std::move(texture));
  image.color = color;
  image.raycastTarget = false;
  return image;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
