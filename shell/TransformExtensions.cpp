#include "shell/TransformExtensions.h"

#include "platform/engine/Node.h"

namespace Tovrin::Utils::TransformExtensions {

void DestroyChildren(Tovrin::Engine::Node& parent) {
  // The engine detaches them all in one step and frees them at the end of the frame.
  parent.DestroyChildren();
}

}  // namespace Tovrin::Utils::TransformExtensions
