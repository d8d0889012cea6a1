#pragma once
// The economy of a play screen's board: the ads owner, the empty-wallet hint popup, the
// mid-game countdown offer and the in-play earn-hints offer. In a scene whose popup registry
// belongs to this screen (the sandbox), the economy's popups, a victory screen and the loading
// overlay of the ads are built here too; the game's main scene builds its own.
namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceController;

void WireMidGameOffer(Tovrin::Engine::Node& screen, GameplaceController& controller);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
