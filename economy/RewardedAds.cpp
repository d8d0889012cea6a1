/*
 * Looks up the rewarded and rewarded interstitial placements anew on each call and keeps no
 * pointer between calls, so callers need only test the result for null.
 */
#include "economy/RewardedAds.h"

#include "ads/AdmobManager.h"
#include "ads/RewardedAdPlacement.h"
#include "ads/RewardedInterstitialAdPlacement.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using Tovrin::Admob::AdmobManager;
using Tovrin::Admob::IAdmobManager;

Tovrin::Admob::RewardedAdPlacement* RewardedAd() {
  IAdmobManager* owner = AdmobManager::Instance();
  return owner ? owner->GetAdPlacement<Tovrin::Admob::RewardedAdPlacement>() : nullptr;
}

Tovrin::Admob::RewardedInterstitialAdPlacement* RewardedInterstitialAd() {
  IAdmobManager* owner = AdmobManager::Instance();
  return owner ? owner->GetAdPlacement<Tovrin::Admob::RewardedInterstitialAdPlacement>() : nullptr;
}

// Covers the rewarded placement only; the interstitial offer does not consult it and calls ShowAd
// on its own placement directly.
bool IsRewardedAdAvailable() {
  auto* placement = RewardedAd();
  return placement && placement->IsAdAvailable();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
