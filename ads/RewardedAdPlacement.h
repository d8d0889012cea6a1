#pragma once
// The rewarded ad: shown when the player presses a button offering to watch an ad.
#include "ads/RewardedFormatPlacement.h"

namespace Tovrin::Admob {

class RewardedAdPlacement : public RewardedFormatPlacement {
 public:
  static constexpr float kDefaultFirstRequestDelay = 20;

  RewardedAdPlacement();

  std::string TestUnitAndroid() const override { return "ca-app-pub-3940256099942544/5224354917"; }
  std::string TestUnitIOS() const override { return "ca-app-pub-3940256099942544/1712485313"; }

  // After `delayed` seconds of game time under the loading overlay, the ad; onContinue runs
  // once when the request is over, whether or not an ad was shown.
  void ShowAd(std::function<void()> onUserEarnedReward, std::function<void()> onContinue, float delayed);

  const std::shared_ptr<Tovrin::Platform::FullScreenAd>& rewardedAd() const { return m_ad; }
};

}  // namespace Tovrin::Admob
