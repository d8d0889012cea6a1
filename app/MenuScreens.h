#pragma once
// The menus as the game builds them: the main screen with its four tabs and bottom bar, the
// collection detail, puzzle detail and credits screens, and the delete confirmation popup.
// Needs the platform services installed (the device class and safe area shape the layout).
namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class BottomNavigationBar;
class CollectionDetailView;
class CollectionView;
class ConfirmDeletePuzzlePopup;
class CreditsView;
class DiscoverPuzzleListDataProvider;
class DiscoverView;
class FavoritedPuzzlesDataProvider;
class InprogressPuzzlesDataList;
class LastPlayedPuzzlePanel;
class MainView;
class MyPuzzlesNavigationBar;
class PopupManager;
class PuzzleDetailView;
class SolvedPuzzlesDataProvider;
class View;
class ViewManager;
class FavoriteToggle;
class OtherPuzzleList;
class CollectionsJigsawImageList;
class CollectionDetailDataProvider;

struct MenuScreens {
  MainView* main = nullptr;
  BottomNavigationBar* bottomBar = nullptr;
  DiscoverView* discover = nullptr;
  CollectionView* collections = nullptr;
  View* myPuzzles = nullptr;
  View* settings = nullptr;
  CollectionDetailView* collectionDetail = nullptr;
  PuzzleDetailView* puzzleDetail = nullptr;
  CreditsView* credits = nullptr;
  ConfirmDeletePuzzlePopup* confirmDelete = nullptr;
  DiscoverPuzzleListDataProvider* discoverList = nullptr;
  LastPlayedPuzzlePanel* lastPlayed = nullptr;
  CollectionsJigsawImageList* collectionsList = nullptr;
  CollectionDetailDataProvider* collectionPuzzles = nullptr;
  MyPuzzlesNavigationBar* myPuzzlesBar = nullptr;
  FavoritedPuzzlesDataProvider* favourites = nullptr;
  InprogressPuzzlesDataList* inProgress = nullptr;
  SolvedPuzzlesDataProvider* solved = nullptr;
};

// Full screens go under `screens` (layer 0, the main screen current), the popup under
// `popups`; the screen and popup references are set on `views` and `popupManager`.
// `loadingView` is the screen that play and continue open (the loading screen), if any.
MenuScreens BuildMenuScreens(Tovrin::Engine::Node& screens, Tovrin::Engine::Node& popups, ViewManager& views,
                             PopupManager& popupManager, View* loadingView);

// The menus' heart switch on its white disc, built on `n` (sized by the caller), for screens
// outside the menus.
FavoriteToggle& BuildFavoriteHeart(Tovrin::Engine::Node& n);
// "Other puzzles to try" as one row of the menus' tiles, `side` units square, scrolling
// sideways inside `n` (sized by the caller).
OtherPuzzleList& BuildOtherPuzzlesRow(Tovrin::Engine::Node& n, float side);

// A scene of its own for the menus (the showcase opens it): managers, screens and popups
// under `root`, stretched over it.
MenuScreens BuildMenusScene(Tovrin::Engine::Node& root, View* loadingView = nullptr);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
