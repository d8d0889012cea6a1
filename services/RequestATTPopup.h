#pragma once
// The note shown before the system's tracking-consent prompt, where there is one: its one
// button closes it, and the prompt follows.
#include "shell/popups/NormalPopup.h"

namespace Tovrin::Engine {
class Button;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class RequestATTPopup : public NormalPopup {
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
