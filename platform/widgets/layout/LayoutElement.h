#pragma once
// What layout groups and size fitters ask of a child: its preferred size in layout units.
// Text and layout groups answer from their content; a LayoutElement component overrides.
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace Tovrin::Engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float PreferredWidth() const = 0;
  virtual float PreferredHeight() const = 0;  // for the node's present width
};

// Sizes set by hand; negative values leave the axis to the other elements of the node.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;
};

// The preferred size of a node along an axis: a LayoutElement's value, else the largest
// answer of the node's ILayoutElement components, else its present size.
float PreferredSizeOf(const Node& node, Node::Axis axis);
bool IgnoresLayout(const Node& node);

}  // namespace Tovrin::Engine
