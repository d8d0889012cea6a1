#include "game/play/PauseButton.h"

#include "game/board/GameplaceController.h"
#include "platform/widgets/Button.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void PauseButton::Start() {
  if (!button) return;
  Tovrin::Engine::WeakRef<PauseButton> self(this);
  button->onClick.AddListener([self] { if (auto* b = self.Get()) b->PauseGame(); });
}

void PauseButton::PauseGame() {
  // A board that is loading, revealing or finished has no game to pause.
  if (auto* board = GameplaceController::Current(); board && board->IsPlaying()) board->PauseGame();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
