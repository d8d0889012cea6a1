#include "shell/TransformExtensions.h"

#include <vector>

#include "platform/engine/EngineCore.h"
#include "platform/engine/Node.h"

namespace Tovrin::Utils::TransformExtensions {

using Tovrin::Engine::EngineCore;
using Tovrin::Engine::Node;
using Tovrin::Engine::WeakRef;

void DestroyChildren(Node& parent) {
  std::vector<WeakRef<Node>> children;
  children.reserve(parent.ChildCount());
  for (size_t i = 0; i < parent.ChildCount(); ++i) children.emplace_back(&parent.Child(i));

  // The children wait for the end of the frame under the engine's root. They are
  // switched off first so that moving them never wakes objects under an inactive parent.
  Node& holding = EngineCore::Current().Root();
  if (&parent != &holding) {
    for (const WeakRef<Node>& child : children) {
      if (Node* node = child.Get()) {
        node->SetActive(false);
        node->SetParent(holding, true);
      }
    }
  }
  for (const WeakRef<Node>& child : children)
    if (Node* node = child.Get(); node && !node->IsDestroyed()) node->Destroy();
}

}  // namespace Tovrin::Utils::TransformExtensions
