#pragma once
// Builds the economy's objects for a scene: the coin counter, the coin reward popup, the three
// earning popups, the in-play earn-hints button, the free coin pack and the victory screen.
// Layout values live here, next to the objects they shape.
#include <string>

namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class CoinsRewardPopup;
class FreeCoinPack;
class GameplaceController;
class GetCoinPopup;
class GetHintPopup;
class GetHintRewardedInterstitialPopup;
class PopupManager;
class RequestEarnHintsWhenPlayingButton;
class VictoryView;

// Coin icon and total (a CoinText), `height` units tall, anchored at its parent's top right;
// white on a dark pill, or dark ink on a white pill for light pages.
Tovrin::Engine::Node& BuildCoinCounter(Tovrin::Engine::Node& parent, const std::string& name, float height,
                                       bool onLightPage = false);
// The free coin pack button next to a counter (opens the scene's coin popup with 70 coins),
// `height` units tall, anchored at its parent's top right.
FreeCoinPack& BuildFreeCoinPack(Tovrin::Engine::Node& parent, float height = 90);

// The four popups on `layer` (a full-screen node over the screens), registered with `popups`.
void BuildEconomyPopups(Tovrin::Engine::Node& layer, PopupManager& popups);

// The victory screen on `screens`; its coin reward opens the scene's CoinsRewardPopup, and
// its heart and other-puzzle row are the menus' own. The download and share hooks are left to
// the scene that has them.
VictoryView& BuildVictoryView(Tovrin::Engine::Node& screens);

// The in-play offer on the play screen, under the aids row at the right.
RequestEarnHintsWhenPlayingButton& BuildEarnHintsButton(Tovrin::Engine::Node& screen);

// Wires a board into the economy: the hint button's empty-wallet popup, the mid-game
// countdown offer with its ads owner, and the in-play offer built on `screen`. The popups are
// looked up in the scene's PopupManager when they are needed.
void WireBoardEconomy(Tovrin::Engine::Node& screen, GameplaceController& controller);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
