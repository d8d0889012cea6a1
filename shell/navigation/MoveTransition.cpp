/*
 * Slides a screen in or out by tweening its anchors between the full parent rectangle and one
 * lying a whole parent size away, with a fade alongside. Open and Close share one order: check the
 * layers, complete whatever transition still runs, update ViewOrder, activate the incoming screen
 * and hand it its data, block input on both screens, then build the tagged sequence. Hiding the
 * screen being left and restoring input wait for the completion callback. The overloads without a
 * second screen get it from ViewOrder.
 */
#include "shell/navigation/MoveTransition.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "shell/navigation/TransitionSupport.h"
#include "shell/navigation/View.h"
#include "shell/navigation/ViewOrder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
namespace Support = TransitionSupport;

// Each result is the full rectangle (0,0)-(1,1) shifted by one whole unit, so the screen keeps its
// size while it slides. For Right, x goes from -1..0 to 0..1 on opening, which moves the screen
// rightwards; Close tweens towards the same rectangle.
MoveTransition::Anchors MoveTransition::OffScreen(MoveTransitionType type) {
  switch (type) {
    case MoveTransitionType::Up: return {{0, -1}, {1, 0}};     // one screen height below
    case MoveTransitionType::Right: return {{-1, 0}, {0, 1}};  // one screen width to the left
    case MoveTransitionType::Left: return {{1, 0}, {2, 1}};    // one screen width to the right
  }
  Tovrin::Log::Warning("[MoveTransition] unknown direction {}; sliding upwards", static_cast<int>(type));
  return {{0, -1}, {1, 0}};
}

void MoveTransition::Open(MoveTransitionType type, View& openView, const TransferDictionary* data,
                          bool inactiveCloseView) {
  View* closeView = ViewOrder::GetCurrentView(openView.ViewLayer());
  // Without this stop the screen would be recorded in ViewOrder as its own way back.
  if (closeView == &openView) {
    Tovrin::Log::Warning("{} view already opened!", openView.node().Name());
    return;
  }
  Open(type, openView, closeView, data, inactiveCloseView);
}

void MoveTransition::Open(MoveTransitionType type, View& openView, View* closeView, const TransferDictionary* data,
                          bool inactiveCloseView) {
  if (!Support::SameLayer("MoveTransition", openView, closeView)) return;
  Support::EndRunningTransitions();

  ViewOrder::SetCurrentView(openView);
  if (closeView) ViewOrder::AddViewOrder(openView, *closeView);
  Support::ActivateAndTransfer(openView, closeView, data);
  Support::PlaceAbove(openView, closeView);
  Support::SetInteractable(&openView, false);
  Support::SetInteractable(closeView, false);

  Node& rect = openView.RectTransform();
  Anchors from = OffScreen(type);
  rect.SetAnchors(from.min, from.max);

  CanvasGroup& fade = openView.FadeGroup();
  auto group = Tweens::MakeSequence();
  group->SetTag(kTag)->SetTarget(&rect)->SetLifeToken(rect.LifeToken());
  group->Append(Tweens::AnchorMin(rect, {0, 0}, kOpenDuration)->SetEase(Ease::OutQuart));
  group->Join(Tweens::AnchorMax(rect, {1, 1}, kOpenDuration)->SetEase(Ease::OutQuart));
  // The fade starts from the alpha the screen has now, which is 0 after a finished Close.
  group->Join(Tweens::Fade(fade, 1, kOpenDuration)->SetEase(Ease::OutQuart));
  WeakRef<View> opened(&openView), closed(closeView);
  group->OnComplete([opened, closed, inactiveCloseView] {
    View* open = opened.Get();
    View* close = closed.Get();
    if (inactiveCloseView && close) {
      close->node().SetActive(false);
      if (open) open->node().SetActive(true);  // when the screen left was this one
    }
    if (open) open->FadeGroup().alpha = 1;
    Support::SetInteractable(open, true);
    Support::SetInteractable(close, true);
  });
}

void MoveTransition::Close(MoveTransitionType type, View& closeView, const TransferDictionary* data,
                           bool inactiveCloseView) {
  Close(type, closeView, ViewOrder::GetPreviousView(closeView), data, inactiveCloseView);
}

void MoveTransition::Close(MoveTransitionType type, View& closeView, View* openView, const TransferDictionary* data,
                           bool inactiveCloseView) {
  if (!openView) {
    Tovrin::Log::Warning("[MoveTransition] {} has no screen to return to; it stays open", closeView.node().Name());
    return;
  }
  if (!Support::SameLayer("MoveTransition", *openView, &closeView)) return;
  Support::EndRunningTransitions();

  // AddViewOrder is not called here, so the screen returned to keeps its own way back and a chain
  // of screens can be closed one by one.
  ViewOrder::SetCurrentView(*openView);
  Support::ActivateAndTransfer(*openView, &closeView, data);
  Support::SetInteractable(openView, false);
  Support::SetInteractable(&closeView, false);

  Node& rect = closeView.RectTransform();
  rect.SetAnchors({0, 0}, {1, 1});
  Anchors to = OffScreen(type);
  CanvasGroup& fade = closeView.FadeGroup();
  auto group = Tweens::MakeSequence();
  group->SetTag(kTag)->SetTarget(&rect)->SetLifeToken(rect.LifeToken());
  group->Append(Tweens::AnchorMin(rect, to.min, kCloseDuration)->SetEase(Ease::OutQuart));
  group->Join(Tweens::AnchorMax(rect, to.max, kCloseDuration)->SetEase(Ease::OutQuart));
  // The late ease keeps the screen visible while it leaves: halfway through, at 0.25 s, the slide
  // is about 94 % done (1 - 0.5^4) but the fade only about 3 % (0.5^5).
  group->Join(Tweens::Fade(fade, 0, kCloseDuration)->SetEase(Ease::InQuint));
  WeakRef<View> opened(openView), closed(&closeView);
  group->OnComplete([opened, closed, inactiveCloseView] {
    View* open = opened.Get();
    View* close = closed.Get();
    if (close) {
      if (inactiveCloseView) close->node().SetActive(false);
      // Only the offset is reset. The anchors stay off screen until the next transition sets them.
      close->RectTransform().SetAnchoredPosition({0, 0});
    }
    // The closed screen stays transparent until it is opened again.
    Support::SetInteractable(open, true);
    Support::SetInteractable(close, true);
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
