#include "shell/navigation/TransitionSupport.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "shell/navigation/IViewTransferData.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/TopLevelTransition.h"
#include "shell/navigation/View.h"

namespace QuirraStudios::QuirraJigsawPuzzle::TransitionSupport {

bool SameLayer(std::string_view transition, const View& openView, const View* closeView) {
  if (!closeView || closeView->ViewLayer() == openView.ViewLayer()) return true;
  Tovrin::Log::Error("[{0}] {1} layer and {2} layer are difference. ({3} != {4})", transition, openView.node().Name(),
                     closeView->node().Name(), openView.ViewLayer(), closeView->ViewLayer());
  return false;
}

void ActivateAndTransfer(View& openView, View* sender, const TransferDictionary* data) {
  openView.node().SetActive(true);
  if (auto* receiver = openView.node().GetComponent<IViewTransferData>()) receiver->OnViewTransferData(sender, data);
}

void PlaceAbove(View& openView, const View* closeView) {
  if (!closeView || closeView == &openView) return;
  Tovrin::Engine::Node& open = openView.node();
  const Tovrin::Engine::Node& close = closeView->node();
  if (!open.Parent() || open.Parent() != close.Parent()) return;
  int closeIndex = close.SiblingIndex();
  // Taking openView out from below closeView shifts closeView down by one.
  open.SetSiblingIndex(open.SiblingIndex() < closeIndex ? closeIndex : closeIndex + 1);
}

void SetInteractable(View* view, bool interactable) {
  if (view) view->FadeGroup().interactable = interactable;
}

void EndRunningTransitions() {
  // A bottom tab can be pressed while a screen of its layer still slides, so the other kind
  // is ended too, not only the same one.
  Tovrin::Engine::Tweens::KillTag(MoveTransition::kTag, true);
  Tovrin::Engine::Tweens::KillTag(TopLevelTransition::kTag, true);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle::TransitionSupport
