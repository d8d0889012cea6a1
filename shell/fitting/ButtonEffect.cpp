/*
 * Scales a target node down while its button is pressed and back up on release. Awake subscribes
 * to the button's events, and each handler kills the target's running tweens before starting its
 * own, so the latest event decides the scale.
 */
#include "shell/fitting/ButtonEffect.h"

#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/Button.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

void ButtonEffect::Awake() {
  if (!button) button = node().GetComponent<Button>();
  if (!button) return;
  hooked_ = button;
  pressListener_ = button->onPress.AddListener([this] { Down(); });
  releaseListener_ = button->onRelease.AddListener([this] { Up(); });
}

void ButtonEffect::OnDestroy() {
  if (Button* b = hooked_.Get()) {
    b->onPress.RemoveListener(pressListener_);
    b->onRelease.RemoveListener(releaseListener_);
  }
}

// The node may have been disabled halfway through a press, so it starts again at normal size.
void ButtonEffect::OnEnable() { Target().SetLocalScale(normalLocalScale); }

void ButtonEffect::Down() {
  if (!button || !button->IsInteractable() || !IsActiveAndEnabled()) return;
  Node& target = Target();
  Tweens::Kill(&target);
  Tweens::Scale(target, pressLocalScale, kPressDuration)->SetDelay(kPressDelay)->SetLifeToken(target.LifeToken());
}

// Unlike Down, this does not ask whether the button is interactable, so one disabled while held
// still grows back.
void ButtonEffect::Up() {
  Node& target = Target();
  Tweens::Kill(&target);
  Tweens::Scale(target, normalLocalScale, kReleaseDuration)->SetLifeToken(target.LifeToken());
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
