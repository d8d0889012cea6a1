/*
 * Moves a sheet by its anchors rather than in pixels, so two fixed positions fit any screen
 * height. The caller keeps the tween that Open or Close returns and passes it to the next call,
 * which stops it before starting its own.
 */
#include "shell/popups/SlidingSheet.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"

namespace QuirraStudios::QuirraJigsawPuzzle::SlidingSheet {

using namespace Tovrin::Engine;

namespace {
const Vec2 kShown{0.5f, 0.5f};
// One whole parent height under kShown: with a parent 1000 units high, the anchor lies 500 under
// its bottom edge.
const Vec2 kBelow{0.5f, -0.5f};
}  // namespace

TweenPtr Open(Component& owner, Node* popup, Image* background, const TweenPtr& current) {
  owner.node().SetActive(true);
  if (popup) popup->SetAnchors(kBelow, kBelow);
  // A Close still running must end here, or its completion would switch the reopened sheet off.
  if (current) current->Kill();
  auto sequence = Tweens::MakeSequence();
  if (popup) {
    sequence->Join(Tweens::AnchorMin(*popup, kShown, kOpenDuration)->SetEase(Ease::OutQuint));
    sequence->Join(Tweens::AnchorMax(*popup, kShown, kOpenDuration)->SetEase(Ease::OutQuint));
  }
  if (background) sequence->Join(Tweens::Fade(*background, kDimmedOpacity, kOpenDuration));
  sequence->SetLifeToken(owner.LifeToken());
  return sequence;
}

TweenPtr Close(Component& owner, Node* popup, Image* background, const TweenPtr& current) {
  if (current) current->Kill();
  auto sequence = Tweens::MakeSequence();
  if (popup) {
    sequence->Join(Tweens::AnchorMin(*popup, kBelow, kCloseDuration));
    sequence->Join(Tweens::AnchorMax(*popup, kBelow, kCloseDuration));
  }
  if (background) sequence->Join(Tweens::Fade(*background, 0, kCloseDuration));
  // Held weakly, because owner may be destroyed before the slide ends.
  WeakRef<Component> self(&owner);
  sequence->OnComplete([self] {
    if (Component* sheet = self.Get()) sheet->node().SetActive(false);
  });
  sequence->SetLifeToken(owner.LifeToken());
  return sequence;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle::SlidingSheet
