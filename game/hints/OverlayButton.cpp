/*
 * Switches the overlay picture with a short fade. Use flips the flag and passes it to SetState,
 * which swaps the icon and starts the tween; Clean forces the same path to off, without a sound.
 */
#include "game/hints/OverlayButton.h"

#include "shell/audio/AudioManager.h"
#include "game/board/RoundedImage.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/Button.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void OverlayButton::Start() {
  if (button) m_clickListener = button->onClick.AddListener([this] { Use(); });
}

void OverlayButton::OnDestroy() {
  if (button && m_clickListener) button->onClick.RemoveListener(m_clickListener);
}

void OverlayButton::Use() {
  m_isActiving = !m_isActiving;
  SetState(m_isActiving);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::HintOverlay);
}

// Leaves m_isActiving alone, so a direct call doesn't change what IsActive reports.
void OverlayButton::SetState(bool isUsing) {
  if (iconImage) iconImage->SetTexture(isUsing ? activeTex : inactiveTex);
  if (!overlayImage || !overlayImage->fade) return;
  CanvasGroup& fade = *overlayImage->fade;
  // An unfinished fade-out must stop first, or its completion could hide a picture just switched
  // on again.
  Tweens::Kill(&fade);
  if (isUsing) {
    overlayImage->node().SetActive(true);
    overlayImage->SetFade(0);
    Tweens::Fade(fade, 1, kFadeDuration)->From(0.0f);
  } else {
    // The node stays active until the fade ends; the weak reference covers its destruction within
    // those 0.3 seconds.
    WeakRef<Node> picture(&overlayImage->node());
    Tweens::Fade(fade, 0, kFadeDuration)->OnComplete([picture] {
      if (Node* n = picture.Get()) n->SetActive(false);
    });
  }
}

void OverlayButton::Clean() {
  m_isActiving = false;
  SetState(false);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
