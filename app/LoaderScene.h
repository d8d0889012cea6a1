#pragma once
// The loader scene: the app's name, a filling bar and the quotation of the day, shown while
// the main scene is built behind it; the main scene replaces it once the bar is full.
namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class AppLoader;

// Builds the loader under `root`; the main scene is built under `root` too.
AppLoader& BuildLoaderScene(Tovrin::Engine::Node& root);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
