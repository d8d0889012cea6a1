#pragma once
// The language sheet: slides up from below the screen over a dimmed background, and back down.
// `popup` is a screen-sized rectangle (anchors min = max) holding the sheet at its bottom.
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace Tovrin::Engine {
class Image;
class Node;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class LanguageOptionPopup : public Tovrin::Engine::Component {
 public:
  static constexpr float kOpenDuration = 0.5f;
  static constexpr float kCloseDuration = 0.4f;
  static constexpr float kDimmedOpacity = 0.4f;

  // Set with the scene.
  Tovrin::Engine::Node* popup = nullptr;
  Tovrin::Engine::Image* background = nullptr;

  void Open();
  void Close();

 private:
  Tovrin::Engine::TweenPtr currentTween;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
