/*
 * Plays the switch as one sequence: a dim of the screen being left, if there is one, then a joined
 * fade and scale of the new screen, 0.09 s + 0.21 s = 0.3 s in all. ViewOrder, activation and data
 * transfer are settled before the sequence is built, and input stays blocked on both screens until
 * it completes. The callbacks hold weak references, since a screen may be freed in the meantime.
 */
#include "shell/navigation/TopLevelTransition.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "shell/navigation/TransitionSupport.h"
#include "shell/navigation/View.h"
#include "shell/navigation/ViewOrder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
namespace Support = TransitionSupport;

void TopLevelTransition::Open(View& openView, const TransferDictionary* data, bool inactiveCloseView) {
  Open(openView, ViewOrder::GetCurrentView(openView.ViewLayer()), data, inactiveCloseView);
}

void TopLevelTransition::Open(View& openView, View* closeView, const TransferDictionary* data,
                              bool inactiveCloseView) {
  if (!Support::SameLayer("TopLevelTransition", openView, closeView)) return;
  Support::EndRunningTransitions();

  ViewOrder::SetCurrentView(openView);
  if (closeView) ViewOrder::AddViewOrder(openView, *closeView);
  Support::ActivateAndTransfer(openView, closeView, data);
  Support::SetInteractable(&openView, false);
  Support::SetInteractable(closeView, false);
  Node& rect = openView.RectTransform();
  // A screen closed by MoveTransition still has its off-screen anchors, so it is stretched back
  // over its parent here.
  rect.SetAnchors({0, 0}, {1, 1});

  WeakRef<View> opened(&openView), closed(closeView);
  auto sequence = Tweens::MakeSequence();
  sequence->SetTag(kTag)->SetLifeToken(rect.LifeToken());
  if (closeView) {
    CanvasGroup& dim = closeView->FadeGroup();
    dim.alpha = 1;
    sequence->Append(Tweens::Fade(dim, kDimOpacity, kDimDuration)
                         ->SetEase(Ease::InSine)
                         ->OnComplete([opened, closed, inactiveCloseView] {
                           // The old screen is switched off once the dim ends, before the new one
                           // fades in. When both are the same screen, the second call switches it
                           // back on.
                           if (!inactiveCloseView) return;
                           if (View* close = closed.Get()) close->node().SetActive(false);
                           if (View* open = opened.Get()) open->node().SetActive(true);
                         }));
  }

  CanvasGroup& fade = openView.FadeGroup();
  fade.alpha = 0;
  // The target is read before shrinking: a scale of 1 starts at 0.92 and grows back to 1.
  // Transitions still running were completed above, so no half-grown scale is picked up.
  Vec2 scale = rect.localScale();
  rect.SetLocalScale(scale * kStartScale);
  sequence->Append(Tweens::Fade(fade, 1, kShowDuration)->SetEase(Ease::OutCubic));
  sequence->Join(Tweens::Scale(rect, scale, kShowDuration)->SetEase(Ease::OutCubic));
  sequence->OnComplete([opened, closed] {
    if (View* close = closed.Get()) {
      // Undoes the dim to 0.6, so the old screen is opaque if it stayed active or is shown again.
      close->FadeGroup().alpha = 1;
      close->FadeGroup().interactable = true;
    }
    if (View* open = opened.Get()) {
      open->RectTransform().SetLocalScale(1);
      open->FadeGroup().alpha = 1;
      open->FadeGroup().interactable = true;
    }
  });
  Support::PlaceAbove(openView, closeView);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
