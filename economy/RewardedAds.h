#pragma once
// The ads owner's placements as the economy's widgets reach them; null without an ads owner or
// without that placement, which reads as "no ad available".
namespace Tovrin::Admob {
class RewardedAdPlacement;
class RewardedInterstitialAdPlacement;
}  // namespace Tovrin::Admob

namespace QuirraStudios::QuirraJigsawPuzzle {

Tovrin::Admob::RewardedAdPlacement* RewardedAd();
Tovrin::Admob::RewardedInterstitialAdPlacement* RewardedInterstitialAd();
// Whether the rewarded placement exists and has an ad it can show now.
bool IsRewardedAdAvailable();

// Every rewarded show request of the economy waits this long behind the loading overlay.
inline constexpr float kRewardedShowDelay = 1.0f;

}  // namespace QuirraStudios::QuirraJigsawPuzzle
