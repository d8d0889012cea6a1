#pragma once
// The mobile ads SDK: initialisation, request configuration and the two full-screen rewarded
// formats. Every answer (initialised, loaded, opened, reward, closed, failed) is delivered later
// from Step(), which the app calls once per frame on the main thread; never inside the call
// that caused it. The phone binding queues the SDK's callbacks and drains them there.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tovrin::Platform {

enum class AdFormat { Rewarded, RewardedInterstitial };

struct AdError {
  int code = 0;         // the SDK's error code (0 internal, 1 invalid request, 2 network, 3 no fill)
  std::string message;  // the SDK's message, for the log
};

struct AdReward {
  std::string type;
  double amount = 0;
};

struct AdRequestConfiguration {
  int tagForChildDirectedTreatment = -1;  // -1 unspecified, 0 not child-directed, 1 child-directed
  std::vector<std::string> testDeviceIds;
};

// One loaded ad. The owner sets the event callbacks; they are called from AdsSdk::Step() only,
// and never after Destroy().
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual AdFormat Format() const = 0;
  // Loaded, not yet shown and not expired.
  virtual bool CanShowAd() const = 0;
  // Covers the screen with the ad. onUserEarnedReward runs when the player has earned it; then
  // or instead, the events below report how the showing went.
  virtual void Show(std::function<void(const AdReward&)> onUserEarnedReward) = 0;
  // Releases the ad; no callback of it runs any more.
  virtual void Destroy() = 0;

  std::function<void()> onAdFullScreenContentOpened;
  std::function<void()> onAdFullScreenContentClosed;
  std::function<void(const AdError&)> onAdFullScreenContentFailed;
};

// An ad, or the error why none came back.
using AdLoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

class AdsSdk {
 public:
  // The process-wide SDK. Without an installed one: the inert binding (no ads).
  static AdsSdk& Instance();
  static void Install(std::unique_ptr<AdsSdk> sdk);
  static void Reset();

  // Where there is no ads SDK: initialisation never completes and no ad ever loads.
  static std::unique_ptr<AdsSdk> CreateInert();

  virtual ~AdsSdk() = default;

  // iOS only: pause the app while a full-screen ad is shown. Other platforms ignore it.
  virtual void SetiOSAppPauseOnBackground(bool) {}
  virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  // Loads an ad of this format for the unit with an empty request.
  virtual void Load(AdFormat format, const std::string& adUnitId, AdLoadCallback done) = 0;
  // Delivers what is due; the app calls it once per frame.
  virtual void Step() = 0;
};

}  // namespace Tovrin::Platform
