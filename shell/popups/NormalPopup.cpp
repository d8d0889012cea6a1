/*
 * Runs a popup's opening and closing as one replaceable animation held in m_anim. Each call stops
 * the previous animation and starts again from fixed values, so closing a half-open popup begins
 * at full size. Deactivation and the closing callback happen only when the closing animation
 * completes.
 */
#include "shell/popups/NormalPopup.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

CanvasGroup& NormalPopup::FadeGroup() {
  if (!fadeGroup) {
    fadeGroup = node().GetComponent<CanvasGroup>();
    if (!fadeGroup) fadeGroup = &node().AddComponent<CanvasGroup>();
  }
  return *fadeGroup;
}

void NormalPopup::OpenWithClosingCallback(std::function<void()> onClosed) {
  m_onClosed = std::move(onClosed);
  // Close leaves the group blocked, so a reopened popup must be unblocked here.
  FadeGroup().interactable = true;
  node().SetActive(true);
  node().SetAsLastSibling();
  StopAnimation();
  m_anim = Animate(0, 1, Ease::OutBack, Ease::OutQuint);
}

void NormalPopup::Close() {
  FadeGroup().interactable = false;  // no second press reaches it while it shrinks
  StopAnimation();
  m_anim = Animate(1, 0, Ease::InBack, Ease::InQuint);
  WeakRef<NormalPopup> self(this);
  m_anim->OnComplete([self] {
    NormalPopup* popup = self.Get();
    if (!popup) return;
    popup->node().SetActive(false);
    // A copy: the callback may reopen this popup and replace the stored one while it runs.
    if (auto onClosed = popup->m_onClosed) onClosed();
  });
}

// Killed without completing, so reopening during a Close neither hides the popup nor runs its
// callback.
void NormalPopup::StopAnimation() {
  if (m_anim) m_anim->Kill(false);
  m_anim.reset();
}

TweenPtr NormalPopup::Animate(float from, float to, Ease scaleEase, Ease fadeEase) {
  CanvasGroup& fade = FadeGroup();
  fade.alpha = from;
  auto group = Tweens::MakeSequence();
  group->SetTarget(this)->SetLifeToken(LifeToken());
  if (panel) {
    panel->SetLocalScale(from);
    // The Back eases passed in overshoot, so the panel briefly grows past full size; the fade uses
    // Quint eases, which stay between 0 and 1.
    group->Append(Tweens::Scale(*panel, to, kAnimDuration)->From(Vec2{from, from})->SetEase(scaleEase));
  } else {
    Tovrin::Log::Error("[NormalPopup] {} has no panel set; it only fades", node().Name());
  }
  group->Join(Tweens::Fade(fade, to, kAnimDuration)->From(from)->SetEase(fadeEase));
  return group;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
