/*
 * Decides how large a node wants to be and whether its group skips it, asking the hand-set
 * component before the content; disabled components have no say.
 */
#include "platform/widgets/layout/LayoutElement.h"

#include <algorithm>

namespace Tovrin::Engine {

float PreferredSizeOf(const Node& node, Node::Axis axis) {
  bool horizontal = axis == Node::Axis::Horizontal;
  if (auto* e = node.GetComponent<LayoutElement>(); e && e->Enabled()) {
    float v = horizontal ? e->preferredWidth : e->preferredHeight;
    if (v >= 0) return v;
  }
  bool any = false;
  float best = 0;
  for (auto* element : node.GetComponents<ILayoutElement>()) {
    if (auto* c = dynamic_cast<const Component*>(element); c && !c->Enabled()) continue;
    best = std::max(best, horizontal ? element->PreferredWidth() : element->PreferredHeight());
    any = true;
  }
  // An element that answers 0 still counts, so the node's present size is used only when no
  // enabled element exists.
  if (any) return best;
  Vec2 size = node.Size();
  return horizontal ? size.x : size.y;
}

bool IgnoresLayout(const Node& node) {
  auto* e = node.GetComponent<LayoutElement>();
  return e && e->Enabled() && e->ignoreLayout;
}

}  // namespace Tovrin::Engine
