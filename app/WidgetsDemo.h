#pragma once
// The widgets' corner of the test scene: a strip of a few hundred recycled tiles, a sliding
// switch, a text input and labels that follow the language (English and Vietnamese).
namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

// Fills `parent` (stretched over it). Needs the platform services (key-value store) installed.
void BuildWidgetsDemo(Tovrin::Engine::Node& parent);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
