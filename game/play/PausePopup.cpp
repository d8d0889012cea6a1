/*
 * Shows the pause panel and turns its buttons into one of two outcomes, resuming or quitting. Open
 * stores a callback for each and fades the panel in; Resume and Quit fade it out and call theirs.
 * closing_ is set by CloseAnimation and cleared by OpenAnimation, so after one choice further taps
 * are ignored until the next Open. Both fades share the handle anim, and starting one kills the
 * other.
 */
#include "game/play/PausePopup.h"

#include "game/PlayTimeFormat.h"
#include "game/play/GameplaceView.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/ViewManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void PausePopup::Start() {
  WeakRef<PausePopup> self(this);
  auto resume = [self] { if (auto* p = self.Get()) p->Resume(); };
  if (resumeButton) resumeButton->onClick.AddListener(resume);
  if (xButton) xButton->onClick.AddListener(resume);
  if (backgroundButton) backgroundButton->onClick.AddListener(resume);
  if (quitButton) quitButton->onClick.AddListener([self] { if (auto* p = self.Get()) p->Quit(); });
}

void PausePopup::Open(std::function<void()> onQuit, std::function<void()> onResume, double playingTime) {
  OnQuit = std::move(onQuit);
  OnResume = std::move(onResume);
  node().SetActive(true);
  node().SetAsLastSibling();
  if (playtime) playtime->SetText(FormatPlayTime(playingTime, PlayTimeHours::WithinTheDay));
  OpenAnimation();
}

void PausePopup::Close() { CloseAnimation(); }

void PausePopup::Resume() {
  if (closing_) return;  // one tap resumes once, however many buttons it reaches
  CloseAnimation();
  // Called through a local copy: a callback that opens the popup again replaces OnResume, which
  // would destroy the function while it is still running. An empty callback is skipped.
  if (auto resume = OnResume) resume();
}

void PausePopup::Quit() {
  if (closing_) return;
  CloseAnimation();
  // The board's callback runs before the transition below, so the game is quit before its screen
  // starts to close.
  if (auto quit = OnQuit) quit();
  auto* views = ViewManager::Instance();
  View* playScreen = views ? static_cast<View*>(views->GameplaceView) : nullptr;
  // Closed back to the main screen, not opened over it: the play screen slides out the way it
  // came and no screen's way back is rewritten to lead into it.
  if (quitToView && playScreen)
    MoveTransition::Close(MoveTransitionType::Left, *playScreen, quitToView, nullptr, true);
}

void PausePopup::OpenAnimation() {
  closing_ = false;
  // Input stays off until the fade-in has ended, 0.2 s later, when the sequence's callback turns
  // it on.
  if (popup) popup->interactable = false;
  StopAnimation();
  auto sequence = Tweens::MakeSequence();
  sequence->SetTarget(this)->SetLifeToken(LifeToken());
  if (popup) sequence->Append(Tweens::Fade(*popup, 1, kAnimDuration)->From(0.0f));
  if (backgroundFade) sequence->Join(Tweens::Fade(*backgroundFade, 1, kAnimDuration)->From(0.0f));
  WeakRef<PausePopup> self(this);
  sequence->AppendCallback([self] {
    if (auto* p = self.Get(); p && p->popup) p->popup->interactable = true;
  });
  anim = sequence;
}

void PausePopup::CloseAnimation() {
  closing_ = true;
  if (popup) {
    // A panel closed while still fading in jumps to full opacity first, so the fade-out starts
    // from the same value each time.
    popup->alpha = 1;
    popup->interactable = false;
  }
  // The opening sequence has to die here, or its last callback would make the panel interactable
  // again while it closes.
  StopAnimation();
  auto sequence = Tweens::MakeSequence();
  sequence->SetTarget(this)->SetLifeToken(LifeToken());
  if (popup) sequence->Append(Tweens::Fade(*popup, 0, kAnimDuration));
  if (backgroundFade) sequence->Join(Tweens::Fade(*backgroundFade, 0, kAnimDuration));
  WeakRef<PausePopup> self(this);
  sequence->AppendCallback([self] {
    PausePopup* p = self.Get();
    if (!p) return;
    if (p->popup) p->popup->interactable = true;
    // Hidden only at the end of the sequence, since deactivating the node at once would cut off
    // the fade.
    p->node().SetActive(false);
  });
  anim = sequence;
}

void PausePopup::StopAnimation() {
  if (anim) anim->Kill(false);
  anim.reset();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
