#pragma once
// What the rewarded and the rewarded-interstitial placements share: one ad kept loaded, a
// reload after every showing, failed loads and shows retried after a growing delay, a loaded
// ad that expired unshown replaced the same way, and show requests whose continue callback
// runs exactly once, whatever happens to the ad.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdPacementBase.h"
#include "platform/ads/AdsSdk.h"

namespace Tovrin::Admob {

class RewardedFormatPlacement : public AdPacementBase {
 public:
  static constexpr int32_t kMaxFailureCount = 10;
  static constexpr float kReloadAfterShowSeconds = 5;
  // How often a loaded ad is asked whether it can still be shown (the SDK's ads expire).
  static constexpr float kExpiryCheckSeconds = 30;

  // Seconds before a reload after `failureCount` consecutive failures: 20 + 5 per failure, at most 180.
  static float RetryDelay(int32_t failureCount);

  // --- settings ---
  float delayFirstRequestCall;  // seconds of game time from SDK initialisation to the first load

  // An ad can be shown now: the device is online, an ad is loaded and the SDK can show it.
  bool IsAdAvailable() const;

  void OnInitialize() override;
  void RequestAndLoad();

  bool IsRequestedAndWaitingForResponse() const { return m_isRequestedAndWaitForResponing; }
  bool IsReadyToShow() const { return m_isReadyToShow; }
  int32_t RequestFailedContinousCount() const { return m_requestFailedContinousCount; }
  // A show request was accepted and its ad has not yet closed or failed.
  bool IsShowing() const { return static_cast<bool>(m_show); }

 protected:
  RewardedFormatPlacement(Tovrin::Platform::AdFormat format, float firstRequestDelay);

  // The show request of both formats: `delay` seconds of game time under the loading overlay,
  // then the ad. onContinue runs exactly once when the request is over.
  void RequestShow(std::function<void()> onUserEarnedReward, std::function<void()> onContinue, float delay);
  // Receives the texts of load and show failures; writes nothing unless a placement says so.
  virtual void Log(const std::string&) {}

  std::shared_ptr<Tovrin::Platform::FullScreenAd> m_ad;  // the loaded ad, or null
  std::function<void()> m_onContinue;
  bool m_isRequestedAndWaitForResponing = false;
  bool m_isReadyToShow = false;
  int32_t m_requestFailedContinousCount = 0;

 private:
  struct ShowRequest;

  void OnAdLoaded(std::shared_ptr<Tovrin::Platform::FullScreenAd> ad, std::optional<Tovrin::Platform::AdError> error);
  void ShowLoadedAd();
  void HandleAdOpened(const Tovrin::Platform::FullScreenAd* ad);
  void HandleAdClosedEvent(bool dismissed);
  void HandleAdFailedToShowEvent(const Tovrin::Platform::AdError& error);
  void RequestWhenAdFailed();
  bool HeldAdExpired() const;
  void ReplaceExpiredAd();
  Tovrin::Engine::Routine WatchForExpiry(uint64_t generation);
  void RaiseFailureCount();
  void ContinueFlow();
  Tovrin::Engine::Routine RequestAfterDelay(float delay);
  Tovrin::Engine::Routine ContinueAtNextFrame(std::shared_ptr<ShowRequest> show, std::function<void()> onContinue);

  Tovrin::Platform::AdFormat m_format;
  std::shared_ptr<ShowRequest> m_show;  // the accepted show request, until its ad closes or fails
  uint64_t m_adGeneration = 0;          // counts the ads loaded, so a watch ends with its ad
  bool m_heldAdToldToShow = false;      // the held ad was handed to the SDK to show
};

}  // namespace Tovrin::Admob
