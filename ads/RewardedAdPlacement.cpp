/*
 * Fixes the rewarded format and a first-load delay of 20 s, and passes each show request to the
 * shared base with the caller's own delay.
 */
#include "ads/RewardedAdPlacement.h"

namespace Tovrin::Admob {

RewardedAdPlacement::RewardedAdPlacement()
    : RewardedFormatPlacement(Tovrin::Platform::AdFormat::Rewarded, kDefaultFirstRequestDelay) {}

void RewardedAdPlacement::ShowAd(std::function<void()> onUserEarnedReward, std::function<void()> onContinue,
                                 float delayed) {
  RequestShow(std::move(onUserEarnedReward), std::move(onContinue), delayed);
}

}  // namespace Tovrin::Admob
