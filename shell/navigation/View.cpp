/*
 * Finds the screen's CanvasGroup on first use, adds one when the object has none, and keeps the
 * pointer for later calls.
 */
#include "shell/navigation/View.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

Tovrin::Engine::CanvasGroup& View::FadeGroup() {
  if (!fadeGroup_) {
    fadeGroup_ = node().GetComponent<Tovrin::Engine::CanvasGroup>();
    if (!fadeGroup_) fadeGroup_ = &node().AddComponent<Tovrin::Engine::CanvasGroup>();
  }
  return *fadeGroup_;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
