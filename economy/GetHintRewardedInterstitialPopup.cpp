/*
 * Runs a timed offer: enabling the popup starts a countdown, and at its end a rewarded
 * interstitial ad is requested. The reward callback grants the hints, and the follow-up callback
 * closes the popup. Both hold the popup weakly, since it may no longer exist when the ad calls
 * back.
 */
#include "economy/GetHintRewardedInterstitialPopup.h"

#include <string>

#include "ads/RewardedInterstitialAdPlacement.h"
#include "economy/RewardedAds.h"
#include "economy/Wallet.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"
#include "shell/audio/AudioManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void GetHintRewardedInterstitialPopup::SetPercent(int32_t percent) {
  if (!titleText) return;
  titleText->stringReference.SetVariable("percent", percent);
  titleText->RefreshString();
}

void GetHintRewardedInterstitialPopup::Awake() {
  WeakRef<GetHintRewardedInterstitialPopup> self(this);
  if (noThanksButton)
    noThanksButton->onClick.AddListener([self] {
      if (auto* popup = self.Get()) popup->Close();
    });
}

void GetHintRewardedInterstitialPopup::OnEnable() {
  // Openings are numbered from 1, so the first one differs from the initial 0 in m_rewardedOpening
  // and can be paid.
  ++m_opening;
  StartRoutine(Countdown());
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::Ding);
}

Routine GetHintRewardedInterstitialPopup::Countdown() {
  if (addText) addText->SetText("x" + std::to_string(hint));
  if (introText) {
    introText->stringReference.SetVariable("hint", hint);
    introText->RefreshString();
  }
  // Zero is shown for a second as well: with counter at 5 the loop makes six passes, so the ad is
  // requested about 6 s after the start.
  for (int32_t i = counter; i >= 0; --i) {
    if (videoStartInText) {
      videoStartInText->stringReference.SetVariable("counter", i);
      videoStartInText->RefreshString();
    }
    co_await Seconds{1};
  }
  WeakRef<GetHintRewardedInterstitialPopup> self(this);
  const uint32_t opening = m_opening;
  auto reward = [self, opening] {
    auto* popup = self.Get();
    // Lets one reward through per opening: in opening 1 the first call finds 0 and stores 1, and a
    // repeated call finds 1 and returns.
    if (!popup || popup->m_rewardedOpening == opening) return;
    popup->m_rewardedOpening = opening;
    popup->OnUserEarnedReward();
  };
  auto next = [self] {
    if (auto* popup = self.Get()) popup->OnContinue();
  };
  auto* placement = RewardedInterstitialAd();
  // With no placement the offer goes straight to its closing step, without a reward.
  if (!placement) {
    next();
    co_return;
  }
  placement->ShowAd(reward, next);
}

void GetHintRewardedInterstitialPopup::OnUserEarnedReward() { Wallet::GrantHints(hint, nullptr); }

void GetHintRewardedInterstitialPopup::OnContinue() {
  // The no-thanks button may already have closed the popup.
  if (node().ActiveSelf()) Close();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
