#pragma once
// What the game shows until its own scenes exist: tabs over the engine's test scene, the
// widgets corner and the screens-and-overlays corner. Needs the platform services installed.
namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

void BuildShowcase(Tovrin::Engine::Node& root);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
