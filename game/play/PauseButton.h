#pragma once
// The play screen's pause button: pauses the board, which opens the pause popup.
#include "platform/engine/Component.h"

namespace Tovrin::Engine {
class Button;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class PauseButton : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::Button* button = nullptr;  // set with the scene

  void PauseGame();

 protected:
  void Start() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
