#pragma once
// The scene shown until the game's own scenes exist: a picture fading in, a button that
// shows and hides a rounded picture, and a spinning indicator.
namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

void BuildTestScene(Tovrin::Engine::Node& root);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
