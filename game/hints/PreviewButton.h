#pragma once
// The picture preview switch: while it is on, the whole picture takes the place of board and
// tray, and the other controls fade out of reach.
#include "platform/engine/Component.h"

namespace Tovrin::Engine {
class Button;
class CanvasGroup;
class Node;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class RoundedImage;

class PreviewButton : public Tovrin::Engine::Component {
 public:
  void Use();
  void SetActiveHint(bool active);
  // Off; the board calls it whenever it is cleaned.
  void Clean();
  bool IsActive() const { return m_isActiving; }

  // --- set with the scene ---
  Tovrin::Engine::Button* button = nullptr;
  RoundedImage* previewImage = nullptr;
  Tovrin::Engine::Node* bottomBar = nullptr;  // the tray
  Tovrin::Engine::Node* board = nullptr;
  Tovrin::Engine::CanvasGroup* hintFade = nullptr;
  Tovrin::Engine::CanvasGroup* overlayFade = nullptr;
  Tovrin::Engine::CanvasGroup* backgroundFade = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool m_isActiving = false;
  int m_clickListener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
