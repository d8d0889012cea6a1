#pragma once
// Keeps a node drawn at the same scale as another: the parent of dragged pieces follows the
// board's zoom, so a piece keeps its board size while it is off the board.
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class MatchScale : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::Node* target = nullptr;

 protected:
  void LateUpdate() override {
    if (!target || !node().Parent()) return;
    const float parentScale = node().Parent()->LossyScale().x;
    if (parentScale <= 0) return;
    const float scale = target->LossyScale().x / parentScale;
    if (scale != node().localScale().x) node().SetLocalScale(scale);
  }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
