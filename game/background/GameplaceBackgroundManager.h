#pragma once
// The background chosen for the play screen: the palette entry whose id the app record holds,
// or the palette's first entry when it holds none of them. Main thread only.
#include <vector>

#include "game/background/GameplaceBackground.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceBackgroundManager {
 public:
  static GameplaceBackground GetCurrentBackground();
  // Remembers the choice, stores its id in the app record and writes it, then posts
  // EventID::OnGameplaceBackgroundUpdated with it.
  static void SetBackground(const GameplaceBackground& background);
  // The palette, read on first use.
  static const std::vector<GameplaceBackground>& GetBackgrounds();

  // Forgets the palette and the choice, as at process start (tests).
  static void Reset();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
