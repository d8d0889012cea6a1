#pragma once
// The desktop binding of the ads SDK: a local demo ad network. A load is answered after the
// load delay with an ad (as often as the fill rate says) or an SDK-style error; a show covers
// the screen with a clearly labelled demo advertisement (DemoAdView) and reports opened,
// reward, closed or failed as the phone SDK does. Everything is answered from Step(), in the
// order it happened, never inside the call. Timings count real time.
#include "platform/ads/AdsSdk.h"
#include "platform/ads/DemoAdSettings.h"

#include <memory>
#include <string>

namespace Tovrin::Platform {

class DemoAdView;

class DemoAdNetwork final : public AdsSdk {
 public:
  explicit DemoAdNetwork(DemoAdSettings settings);
  ~DemoAdNetwork() override;

  // The installed demo network, or null when another binding (or none) is installed.
  static DemoAdNetwork* Installed();

  void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
  void Initialize(std::function<void()> onInitialized) override;
  void Load(AdFormat format, const std::string& adUnitId, AdLoadCallback done) override;
  void Step() override;

  const DemoAdSettings& Settings() const;
  // Later loads and shows follow the new settings.
  void SetSettings(const DemoAdSettings& settings);
  const AdRequestConfiguration& RequestConfiguration() const;
  bool IsInitialized() const;

  // What was asked of it (tests, the showcase).
  int LoadCount() const;
  const std::string& LastRequestedUnit() const;
  // The advertisement on screen, or null.
  DemoAdView* ShowingView() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace Tovrin::Platform
