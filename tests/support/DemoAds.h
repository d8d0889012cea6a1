#pragma once
// The demo ad network and the ads owner as the game sets them up, for tests that show or earn ads.
#include <memory>
#include <utility>

#include "ads/AdmobManager.h"
#include "ads/RewardedAdPlacement.h"
#include "ads/RewardedInterstitialAdPlacement.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/engine/Node.h"

namespace Tovrin::Testing {

// Installed as the process's ads SDK, with a fixed seed so every run fills and fails alike.
inline Platform::DemoAdNetwork& InstallDemoAds(Platform::DemoAdSettings settings) {
  settings.seed = 7;
  auto network = std::make_unique<Platform::DemoAdNetwork>(settings);
  Platform::DemoAdNetwork& ref = *network;
  Platform::AdsSdk::Install(std::move(network));
  return ref;
}

// The ads owner with the placements asked for, built switched off and then woken, as the app does.
inline Admob::AdmobManager& BuildAdsOwner(Engine::Node& parent, bool rewarded, bool interstitial) {
  Engine::Node& owner = parent.AddChild("AdmobManager");
  owner.SetActive(false);
  auto& manager = owner.AddComponent<Admob::AdmobManager>();
  manager._forceTestAd = true;
  if (rewarded) owner.AddComponent<Admob::RewardedAdPlacement>();
  if (interstitial) owner.AddComponent<Admob::RewardedInterstitialAdPlacement>();
  owner.SetActive(true);
  return manager;
}

}  // namespace Tovrin::Testing
