#pragma once
// The screens that code opens by name, set with the scene.
#include "platform/engine/Component.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceView;
class LoadingPuzzleView;
class MainView;
class CollectionDetailView;
class PuzzleDetailView;
class VictoryView;
class LeaderboardView;

class ViewManager : public Tovrin::Engine::Component {
 public:
  // The scene's ViewManager (inactive ones included), or null when the scene has none.
  static ViewManager* Instance();

  ::QuirraStudios::QuirraJigsawPuzzle::GameplaceView* GameplaceView = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::LoadingPuzzleView* LoadingPuzzleView = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::MainView* MainView = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::CollectionDetailView* CollectionSelectorView = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::PuzzleDetailView* PuzzleDetailView = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::VictoryView* VictoryView = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::LeaderboardView* LeaderboardView = nullptr;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
