#pragma once
// Scene-tree utilities.
namespace Tovrin::Engine {
class Node;
}

namespace Tovrin::Utils::TransformExtensions {

// Detaches every child at once (the parent has no children from this moment on,
// though the engine frees them only at the end of the frame) and destroys them.
void DestroyChildren(Tovrin::Engine::Node& parent);

}  // namespace Tovrin::Utils::TransformExtensions
