#pragma once
// The mid-game hint offer of the sandbox's play screen: the board asks the ads owner whether a
// rewarded-interstitial ad can be shown, and when the slow-game test says so opens a countdown
// offer of 4 hints whose ad starts after 5 s. It stands in for the earning popups' countdown
// offer until that popup exists; the ads owner and its placement are the real ones.
namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceController;

// Builds the offer (and a loading overlay for the ad) on `screen` and wires it and the ads
// owner into the board.
void WireMidGameOffer(Tovrin::Engine::Node& screen, GameplaceController& controller);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
