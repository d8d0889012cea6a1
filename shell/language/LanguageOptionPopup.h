#pragma once
// The language sheet: slides up from below the screen over a dimmed background, and back down.
// `popup` is a screen-sized rectangle (anchors min = max) holding the sheet at its bottom.
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "shell/popups/SlidingSheet.h"

namespace Tovrin::Engine {
class Image;
class Node;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class LanguageOptionPopup : public Tovrin::Engine::Component {
 public:
  static constexpr float kOpenDuration = SlidingSheet::kOpenDuration;
  static constexpr float kCloseDuration = SlidingSheet::kCloseDuration;
  static constexpr float kDimmedOpacity = SlidingSheet::kDimmedOpacity;

  // Set with the scene.
  Tovrin::Engine::Node* popup = nullptr;
  Tovrin::Engine::Image* background = nullptr;

  void Open();
  void Close();

 private:
  Tovrin::Engine::TweenPtr currentTween;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
