#pragma once
// The full-screen veil with a spinning indicator, shown while the game waits for something
// outside it (a share sheet, a file save, a download, an advertisement).
#include "platform/engine/Component.h"

namespace Tovrin::Engine {
class CanvasGroup;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class LoadingPopup : public Tovrin::Engine::Component {
 public:
  static constexpr float kFadeDuration = 0.2f;

  // The scene's overlay (inactive ones included), or null when the scene has none.
  static LoadingPopup* Instance();

  // Set with the scene, or taken from (added to) the overlay's own object when not set.
  Tovrin::Engine::CanvasGroup* fadeGroup = nullptr;

  void Open();
  void Close();
  void SetActivePanel(bool active) { active ? Open() : Close(); }

 private:
  Tovrin::Engine::CanvasGroup& FadeGroup();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
