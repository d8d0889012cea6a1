#pragma once
// Base of every full-screen page. Screens exist from start-up and are only shown and hidden
// by the transitions; a screen is laid out stretched over its parent, and transitions move it
// by its anchors alone.
#include <cstdint>

#include "platform/engine/Component.h"

namespace Tovrin::Engine {
class CanvasGroup;
class Node;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class View : public Tovrin::Engine::Component {
 public:
  // Set with the scene: screens of one layer replace each other.
  int32_t layer = 0;

  int32_t ViewLayer() const { return layer; }
  // Opacity and interactability of the whole screen; added to the screen's object when missing.
  Tovrin::Engine::CanvasGroup& FadeGroup();
  Tovrin::Engine::Node& RectTransform() const { return node(); }

 private:
  Tovrin::Engine::CanvasGroup* fadeGroup_ = nullptr;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
