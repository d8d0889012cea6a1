#pragma once
// A note before a system prompt: its one button closes it, and the closing callback given at
// opening (the prompt) follows.
#include "shell/popups/NormalPopup.h"

namespace Tovrin::Engine {
class Button;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class ContinuePopup : public NormalPopup {
 public:
  // Set with the scene.
  Tovrin::Engine::Button* continueButton = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int m_listener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
