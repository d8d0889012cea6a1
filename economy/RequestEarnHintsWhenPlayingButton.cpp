/*
 * Times, shows and pays out a hint offer during play. StartCounting begins a delay, after which
 * TryShow polls until the board is in play and an ad is ready. Show then raises the button with
 * its draining ring, which ends either by running out or by a press that leads to ShowAd. The
 * counterAnim handle serves first the delay and then the ring, so CancelCounter stops whichever is
 * current. A set-up number ties the delay and the reward to the board they were started for.
 */
#include "economy/RequestEarnHintsWhenPlayingButton.h"

#include <string>

#include "ads/RewardedAdPlacement.h"
#include "economy/RewardedAds.h"
#include "economy/Wallet.h"
#include "game/board/GameplaceController.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "services/GameAnalytics.h"
#include "shell/audio/AudioManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void RequestEarnHintsWhenPlayingButton::Start() {
  WeakRef<RequestEarnHintsWhenPlayingButton> self(this);
  if (button)
    button->onClick.AddListener([self] {
      if (auto* offer = self.Get()) offer->ShowAd();
    });
}

bool RequestEarnHintsWhenPlayingButton::IsOffered() const { return button && button->node().ActiveSelf(); }

void RequestEarnHintsWhenPlayingButton::Hide() {
  if (button) button->node().SetActive(false);
}

void RequestEarnHintsWhenPlayingButton::CancelCounter() {
  // The handle is cleared after the kill, so cancelling again does nothing.
  if (counterAnim) counterAnim->Kill();
  counterAnim = nullptr;
}

void RequestEarnHintsWhenPlayingButton::CancelPulse() {
  if (buttonAnim) buttonAnim->Kill();
  buttonAnim = nullptr;
}

void RequestEarnHintsWhenPlayingButton::StartCounting() {
  // Raised before anything else, so a delay callback from an earlier set-up no longer matches and
  // returns without showing its offer.
  ++m_setup;
  Hide();
  CancelCounter();
  WeakRef<RequestEarnHintsWhenPlayingButton> self(this);
  const uint32_t setup = m_setup;
  counterAnim = Tweens::DelayedCall(
      counterToOpenButtonSeconds,
      [self, setup] {
        auto* offer = self.Get();
        // A routine is started only for the current set-up and while the component is active and
        // enabled.
        if (!offer || offer->m_setup != setup || !offer->IsActiveAndEnabled()) return;
        offer->StartRoutine(offer->TryShow());
      },
      true);
  counterAnim->SetLifeToken(LifeToken());
}

void RequestEarnHintsWhenPlayingButton::StopCounting() {
  Hide();
  CancelCounter();
}

// Board and ad are looked up afresh on each pass, since either can appear or change during the 3 s
// waits; both conditions must hold in the same pass.
Routine RequestEarnHintsWhenPlayingButton::TryShow() {
  for (;;) {
    GameplaceController* board = GameplaceController::Current();
    if (board && board->IsPlaying() && IsRewardedAdAvailable()) break;
    co_await Seconds{kTryShowSeconds};
  }
  Show();
}

void RequestEarnHintsWhenPlayingButton::Show() {
  if (fillCounter) fillCounter->fillAmount = 1;
  if (addText) addText->SetText("+" + std::to_string(rewardHintAmount));
  if (button) button->node().SetActive(true);
  node().SetLocalScale(1);

  // Show can run again for a later board, so the earlier pulse is stopped before its handle is
  // replaced.
  CancelPulse();
  auto pulse = Tweens::MakeSequence();
  pulse->Append(Tweens::Scale(node(), 1.1f, 0.2f));
  pulse->Append(Tweens::Scale(node(), 1.0f, 0.2f));
  pulse->Append(Tweens::Scale(node(), 1.1f, 0.2f));
  pulse->Append(Tweens::Scale(node(), 1.0f, 0.2f));
  // One round of the pulse is four scalings of 0.2 s and a 2 s rest, 2.8 s in all.
  pulse->AppendInterval(2.0f);
  pulse->SetLoops(-1);
  pulse->SetLifeToken(LifeToken());
  buttonAnim = pulse;

  CancelCounter();
  WeakRef<RequestEarnHintsWhenPlayingButton> self(this);
  Image* fill = fillCounter;
  // The ring falls evenly from full to empty: with the default 15 s, after 3 s the fill is 1 -
  // 3/15 = 0.8.
  auto drain = Tweens::To<float>([] { return 1.0f; },
                                 [fill](float value) {
                                   if (fill) fill->fillAmount = value;
                                 },
                                 0.0f, counterToWatchAdSeconds);
  drain->From(1.0f);
  drain->SetEase(Ease::Linear);
  drain->SetLifeToken(LifeToken());
  // An offer nobody pressed withdraws itself when the ring is empty. ShowAd cancels this tween, so
  // the button is not hidden by it during the ad.
  drain->OnComplete([self] {
    if (auto* offer = self.Get()) offer->Hide();
  });
  counterAnim = drain;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::Ding);
}

void RequestEarnHintsWhenPlayingButton::ShowAd() {
  auto* placement = RewardedAd();
  if (!placement || !placement->IsAdAvailable()) {
    Tovrin::Log::Info("khong co quang cao sao van bam dc");
    return;
  }
  CancelCounter();  // the ring stops and the button stays up while the ad runs
  if (button) button->SetInteractable(false);
  WeakRef<RequestEarnHintsWhenPlayingButton> self(this);
  const uint32_t setup = m_setup;
  // The first StartCounting makes the set-up number 1 while m_rewardedSetup is still 0, so the
  // first reward passes and a repeat finds 1 and returns. If the component is gone, the player is
  // still paid, with a fixed 4 in place of the scene's amount.
  auto reward = [self, setup] {
    auto* offer = self.Get();
    if (offer) {
      if (offer->m_rewardedSetup == setup) return;  // one reward per offer
      offer->m_rewardedSetup = setup;
    }
    Wallet::GrantHints(offer ? offer->rewardHintAmount : 4, &GameAnalytics::LogWatchAdViaBonusInGameplay);
  };
  auto completed = [self] {
    auto* offer = self.Get();
    if (!offer) return;
    offer->Hide();
    // ShowAd disabled the button; it is enabled again while hidden, so that the next offer can be
    // pressed.
    if (offer->button) offer->button->SetInteractable(true);
  };
  placement->ShowAd(reward, completed, kRewardedShowDelay);
}

void RequestEarnHintsWhenPlayingButton::OnDisable() {
  CancelCounter();
  CancelPulse();
}

void RequestEarnHintsWhenPlayingButton::OnDestroy() {
  CancelCounter();
  CancelPulse();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
