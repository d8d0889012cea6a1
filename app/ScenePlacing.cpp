/*
 * Adds child nodes with their anchors and sizes set, and gives nodes sliced, rounded faces.
 */
#include "app/ScenePlacing.h"

#include "game/board/RoundedImage.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

Node& Placed(Node& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 offset) {
  Node& n = parent.AddChild(name);
  // With both anchors at one point, the size delta is the child's actual size.
  n.SetAnchors(anchor, anchor);
  n.SetSizeDelta(size);
  n.SetAnchoredPosition(offset);
  return n;
}

Node& Strip(Node& parent, const char* name, float top, float height, float margin) {
  Node& n = parent.AddChild(name);
  n.SetAnchors({0, 1}, {1, 1});
  n.SetPivot({0.5f, 1});
  // The width is relative to the parent and the height absolute: a margin of 20 gives -40, or 20
  // off each side.
  n.SetSizeDelta({-2 * margin, height});
  n.SetAnchoredPosition({0, -top});
  return n;
}

Image& Rounded(Node& n, int radius, Color color) {
  auto& image = n.AddComponent<Image>();
  image.SetSprite(RoundedImage::RoundedSprite(radius));
  // Slicing keeps the corners' shape while the middle stretches to the node's size.
  image.type = Image::Type::Sliced;
  image.color = color;
  return image;
}

Node& Area(Node& parent, const std::string& name, Vec2 min, Vec2 max) {
  Node& n = parent.AddChild(name);
  n.SetAnchors(min, max);
  n.SetSizeDelta({0, 0});
  return n;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
