#pragma once
// "Other puzzles to try": up to six puzzles never started, picked at random.
#include "platform/engine/Component.h"
#include "screens/lists/PuzzleListBase.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class OtherPuzzleList : public Tovrin::Engine::Component {
 public:
  static constexpr int kCount = 6;
  PuzzleObjectTemplate puzzleObjectTemplate;
  bool loadOnEnable = false;  // a fresh pick each time it is shown (an empty list's suggestions)

  void LoadPuzzles();
  void ClearPuzzles();

 protected:
  void OnEnable() override {
    if (loadOnEnable) LoadPuzzles();
  }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
