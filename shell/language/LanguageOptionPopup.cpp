#include "shell/language/LanguageOptionPopup.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {
const Vec2 kShown{0.5f, 0.5f};
const Vec2 kBelow{0.5f, -0.5f};
}  // namespace

void LanguageOptionPopup::Open() {
  node().SetActive(true);
  if (popup) popup->SetAnchors(kBelow, kBelow);
  if (currentTween) currentTween->Kill();
  auto sequence = Tweens::MakeSequence();
  if (popup) {
    sequence->Join(Tweens::AnchorMin(*popup, kShown, kOpenDuration)->SetEase(Ease::OutQuint));
    sequence->Join(Tweens::AnchorMax(*popup, kShown, kOpenDuration)->SetEase(Ease::OutQuint));
  }
  if (background) sequence->Join(Tweens::Fade(*background, kDimmedOpacity, kOpenDuration));
  sequence->SetLifeToken(LifeToken());
  currentTween = sequence;
}

void LanguageOptionPopup::Close() {
  if (currentTween) currentTween->Kill();
  auto sequence = Tweens::MakeSequence();
  if (popup) {
    sequence->Join(Tweens::AnchorMin(*popup, kBelow, kCloseDuration));
    sequence->Join(Tweens::AnchorMax(*popup, kBelow, kCloseDuration));
  }
  if (background) sequence->Join(Tweens::Fade(*background, 0, kCloseDuration));
  WeakRef<LanguageOptionPopup> self(this);
  sequence->OnComplete([self] {
    if (LanguageOptionPopup* sheet = self.Get()) sheet->node().SetActive(false);
  });
  sequence->SetLifeToken(LifeToken());
  currentTween = sequence;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
