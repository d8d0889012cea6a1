#pragma once
// The screens on the way into a puzzle and the pause popup, as the main scene holds them: the
// loading screen, the play screen (with the board wiring the sandbox shares) and the pause panel.
namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceView;
class LoadingPuzzleView;
class PausePopup;
class PopupManager;
class View;

LoadingPuzzleView& BuildLoadingScreen(Tovrin::Engine::Node& screens);
// The board's pause opens the registry's pause popup. Until the victory screen exists, a
// finished puzzle is announced with a toast and the screen goes back to `home`.
GameplaceView& BuildPlayScreen(Tovrin::Engine::Node& screens, PopupManager& popups, View& home);
// Quitting leads to `quitTo` (the main screen).
PausePopup& BuildPausePopup(Tovrin::Engine::Node& popupLayer, View& quitTo);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
