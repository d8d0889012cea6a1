#pragma once
// The main scene "Game": every manager, screen and popup of the game, built in slices (one a
// frame) under an inactive root while the loader shows, and activated when the loader says.
#include <functional>
#include <memory>
#include <vector>

namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class SceneLoad;

// Starts building the scene under `parent`; activating it replaces `replaced` (the loader).
std::shared_ptr<SceneLoad> LoadGameScene(Tovrin::Engine::Node& parent, Tovrin::Engine::Node* replaced);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
