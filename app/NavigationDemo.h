#pragma once
// A corner of the test scene for screens and overlays: two screens that switch with the slide
// and the fade transitions, a popup that shows a toast once closed, the loading overlay and
// queued toasts.
namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

void BuildNavigationDemo(Tovrin::Engine::Node& parent);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
