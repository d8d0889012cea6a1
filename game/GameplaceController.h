#pragma once
// The board controller. This header holds the picture cutting it starts when a
// puzzle is opened; the board session itself builds on it.
#include <functional>
#include <vector>

#include "game/PlacedPieceData.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceController {
 public:
  using SplitCallback = std::function<void(std::vector<PlacedPieceData>)>;

  // Cuts `texture` into size x size pieces across frames, so the loading screen
  // keeps animating: one frame for the readable copy, at most five pieces per
  // frame (index blocks 0-4, 5-9, ...), one frame before the hand-over. Pieces
  // whose `mark` entry is true are already solved and are not cut. `callback`
  // receives the pieces in increasing index order. Step it with the task runner.
  static Tovrin::Engine::Routine SplitTexture(Tovrin::Engine::TexturePtr texture, int size, std::vector<bool> mark,
                                              SplitCallback callback);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
