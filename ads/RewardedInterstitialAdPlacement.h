#pragma once
// The rewarded interstitial ad: offered with a countdown by the hint popup of a long game.
#include "ads/RewardedFormatPlacement.h"

namespace Tovrin::Admob {

class RewardedInterstitialAdPlacement : public RewardedFormatPlacement {
 public:
  static constexpr float kDefaultFirstRequestDelay = 30;
  static constexpr float kShowDelay = 1.0f;

  RewardedInterstitialAdPlacement();

  std::string TestUnitAndroid() const override { return "ca-app-pub-3940256099942544/5354046379"; }
  std::string TestUnitIOS() const override { return "ca-app-pub-3940256099942544/6978759866"; }

  float DelayFirstRequestCall() const { return delayFirstRequestCall; }

  // After 1 s of game time under the loading overlay, the ad; onContinue runs once when the
  // request is over, whether or not an ad was shown.
  void ShowAd(std::function<void()> onUserEarnedReward, std::function<void()> onContinue);

  const std::shared_ptr<Tovrin::Platform::FullScreenAd>& rewardedInterstitialAd() const { return m_ad; }

 protected:
  void Log(const std::string&) override {}
};

}  // namespace Tovrin::Admob
