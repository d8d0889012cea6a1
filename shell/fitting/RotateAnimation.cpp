/*
 * Turns a node at constant speed through a looping tween that lives from enable to disable, and
 * separately resets a scroll view's content on enable.
 */
#include "shell/fitting/RotateAnimation.h"

#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/ScrollRect.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

// Starting from 0 makes each loop end at a full turn, which looks the same as its start, so the
// restart does not show. Linear easing avoids a change of pace there; the default 1.5 seconds per
// turn is 240 degrees a second.
void RotateAnimation::OnEnable() {
  Tweens::Kill(&node(), true);
  node().SetLocalRotation(0);
  // Rotation is counter-clockwise positive, so a clockwise turn goes to -360.
  spin_ = Tweens::Rotate(node(), isClockwise ? -360.0f : 360.0f, roundsInOneSeconds)
              ->SetEase(Ease::Linear)
              ->SetLoops(-1, LoopType::Restart);
}

void RotateAnimation::OnDisable() {
  if (spin_) spin_->Kill(true);
  spin_.reset();
}

void ResetScrollRectContentPositionOnEnable::OnEnable() {
  ScrollRect* scroll = scrollRect ? scrollRect : node().GetComponent<ScrollRect>();
  if (scroll && scroll->content) scroll->content->SetAnchoredPosition({0, 0});
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
