#pragma once
// The showcase's ads corner: the placements' state and buttons that show each demo ad.
namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

void BuildAdsDemo(Tovrin::Engine::Node& parent);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
