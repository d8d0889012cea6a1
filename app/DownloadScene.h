#pragma once
// Builds the picture download's objects for a scene: the download popup and the download
// buttons of the victory and puzzle detail screens. Layout values live here.
namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class DownloadImagePopup;
class PopupManager;
class PuzzleDetailView;
class VictoryView;

// The price of removing a puzzle's watermark, in coins.
inline constexpr int kCostToDownload = 60;

// The download popup on `layer` (a full-screen node over the screens), registered with `popups`.
DownloadImagePopup& BuildDownloadImagePopup(Tovrin::Engine::Node& layer, PopupManager& popups);

// The victory screen's two download buttons: an icon on the picture's corner (the download
// button) and a "Download" pill under the time (the second one), hooked into the screen.
void AddVictoryDownloadButtons(VictoryView& view);

// The same two on the detail screen: the icon on the picture's top corner, the pill at the foot.
void AddDetailDownloadButtons(PuzzleDetailView& view);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
