/*
 * Fades the overlay in and out through its CanvasGroup, with the object active from Open until a
 * fade-out has finished.
 */
#include "shell/popups/LoadingPopup.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "shell/navigation/SceneInstance.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

LoadingPopup* LoadingPopup::Instance() { return SceneInstance<LoadingPopup>::Get(); }

CanvasGroup& LoadingPopup::FadeGroup() {
  if (!fadeGroup) {
    fadeGroup = node().GetComponent<CanvasGroup>();
    if (!fadeGroup) fadeGroup = &node().AddComponent<CanvasGroup>();
  }
  return *fadeGroup;
}

void LoadingPopup::Open() {
  node().SetActive(true);
  CanvasGroup& fade = FadeGroup();
  fade.alpha = 0;
  // A fade-out still running from Close would otherwise go on to switch off the overlay just
  // opened.
  Tweens::Kill(&fade);
  Tweens::Fade(fade, 1, kFadeDuration);
}

void LoadingPopup::Close() {
  CanvasGroup& fade = FadeGroup();
  Tweens::Kill(&fade);
  // The overlay may be freed before the fade ends, so the callback checks a weak reference.
  WeakRef<LoadingPopup> self(this);
  Tweens::Fade(fade, 0, kFadeDuration)->OnComplete([self] {
    if (LoadingPopup* overlay = self.Get()) overlay->node().SetActive(false);
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
