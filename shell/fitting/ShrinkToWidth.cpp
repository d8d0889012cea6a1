/*
 * Fits a node to its parent on Awake and again every frame, so a resized parent is followed
 * without any notification.
 */
#include "shell/fitting/ShrinkToWidth.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void ShrinkToWidth::Fit() {
  Node& n = node();
  if (!n.Parent() || designWidth <= 0) return;
  const Vec2 parent = n.Parent()->Size();
  if (parent.x <= 0) return;
  const float scale = std::min(1.0f, parent.x / designWidth);
  // Dividing by the scale makes the drawn size equal the parent's: a 150 x 200 parent with design
  // width 300 gives scale 0.5 and size 300 x 400. A parent 450 wide keeps scale 1 and size 450.
  const Vec2 size{parent.x / scale, parent.y / scale};
  // Only real changes are written: an unchanged tile must not cause a redraw.
  if (n.anchorMin() != Vec2{0.5f, 0.5f} || n.anchorMax() != Vec2{0.5f, 0.5f}) n.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (n.anchoredPosition() != Vec2{0, 0}) n.SetAnchoredPosition({0, 0});
  if (n.sizeDelta() != size) n.SetSizeDelta(size);
  if (n.localScale() != Vec2{scale, scale}) n.SetLocalScale(scale);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
