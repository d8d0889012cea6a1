#pragma once
// The button that opens the leaderboard screen, or says to check the connection when offline.
#include "platform/engine/Component.h"

namespace Tovrin::Engine {
class Button;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class LeaderboardView;

class LeaderboardButton : public Tovrin::Engine::Component {
 public:
  static constexpr float kOfflineToastSeconds = 2.5f;

  // Set with the scene; the view defaults to the ViewManager's.
  Tovrin::Engine::Button* button = nullptr;
  LeaderboardView* leaderboardView = nullptr;

  void OnPressed();

 protected:
  void Start() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
