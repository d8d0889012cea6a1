#pragma once
// "Delete this puzzle's progress?": confirming runs the stored action once and closes; the
// close button and the backdrop close without doing anything.
#include <functional>

#include "shell/popups/NormalPopup.h"

namespace Tovrin::Engine {
class Button;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class ConfirmDeletePuzzlePopup : public NormalPopup {
 public:
  Tovrin::Engine::Button* quitButton = nullptr;
  Tovrin::Engine::Button* backgroundButton = nullptr;
  Tovrin::Engine::Button* confirmButton = nullptr;

  // Replaces any earlier action.
  void Set(std::function<void()> onConfirm) { m_onConfirm = std::move(onConfirm); }
  void Confirm();

 protected:
  void Awake() override;

 private:
  std::function<void()> m_onConfirm;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
