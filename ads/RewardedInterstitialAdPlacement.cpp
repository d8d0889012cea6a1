/*
 * Fixes the rewarded interstitial format and a first-load delay of 30 s; its show delay is the
 * constant kShowDelay, not the caller's choice.
 */
#include "ads/RewardedInterstitialAdPlacement.h"

namespace Tovrin::Admob {

RewardedInterstitialAdPlacement::RewardedInterstitialAdPlacement()
    : RewardedFormatPlacement(Tovrin::Platform::AdFormat::RewardedInterstitial, kDefaultFirstRequestDelay) {}

void RewardedInterstitialAdPlacement::ShowAd(std::function<void()> onUserEarnedReward, std::function<void()> onContinue) {
  RequestShow(std::move(onUserEarnedReward), std::move(onContinue), kShowDelay);
}

}  // namespace Tovrin::Admob
