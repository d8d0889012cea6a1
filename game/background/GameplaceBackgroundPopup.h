#pragma once
// The background chooser: one swatch per palette entry, in palette order.
#include <functional>

#include "shell/popups/NormalPopup.h"

namespace Tovrin::Engine {
class Button;
class Node;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceBackgroundElement;

class GameplaceBackgroundPopup : public NormalPopup {
 public:
  // --- set with the scene ---
  Tovrin::Engine::Node* content = nullptr;  // parent of the swatches
  // Makes one swatch under the given parent.
  std::function<GameplaceBackgroundElement&(Tovrin::Engine::Node& parent)> backgroundButtonTemplate;

 protected:
  void Awake() override;
};

// Opens the chooser.
class GameplaceBackgroundButton : public Tovrin::Engine::Component {
 public:
  void OpenBackground();
  Tovrin::Engine::Button* button = nullptr;  // set with the scene

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int m_clickListener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
