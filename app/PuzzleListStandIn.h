#pragma once
// The main scene's first screen until the menus exist: every catalogue puzzle in one scrolling
// list, and a choice of pieces per side. A row loads the puzzle's picture through the picture
// store and opens the loading screen with it (a puzzle in progress continues at its own size).
#include <cstdint>
#include <vector>

#include "shell/navigation/View.h"

namespace Tovrin::Engine {
class Node;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class PuzzleListStandIn : public View {
 public:
  struct Row {
    std::string puzzleId;
    Tovrin::Engine::Text* status = nullptr;
  };
  std::vector<Row> rows;                          // set with the scene
  std::vector<Tovrin::Engine::Node*> sizeMarks;   // one per difficulty, the chosen one shown
  int32_t difficulty = 6;

  void ChooseDifficulty(int32_t pieces);
  void OpenPuzzle(const std::string& puzzleId);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Refresh();
  bool m_opening = false;
};

// Builds the screen under `parent`, hidden behind nothing: it is the layer's current screen.
PuzzleListStandIn& BuildPuzzleListStandIn(Tovrin::Engine::Node& parent);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
