#pragma once
// The leaderboard screen: this month's board and the all-time board under two toggles.
#include "shell/navigation/View.h"

namespace Tovrin::Engine {
class Button;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class LeaderboardView : public View {
 public:
  // Set with the scene.
  Tovrin::Engine::Button* backButton = nullptr;

  // Slides the screen out to the right, back to the screen it was opened over.
  void CloseLeaderboard();

 protected:
  void Start() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
