#include "app/DeviceServices.h"

#include <memory>

#include "ads/AdmobManager.h"
#include "ads/RewardedAdPlacement.h"
#include "ads/RewardedInterstitialAdPlacement.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/ads/TrackingConsent.h"
#include "platform/analytics/EventsLogFile.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Files.h"
#include "platform/services/Services.h"
#include "platform/share/ShareSheet.h"
#include "services/notification/AppNotificationVariants.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Platform;

bool InstallDeviceServices(Tovrin::Engine::EngineCore& engine, std::string_view adsSettings, std::string* error) {
  auto settings = DemoAdSettings::FromCommandLineOrEnvironment(adsSettings, error);
  if (!settings) return false;
  if (settings->enabled) {
    AdsSdk::Install(std::make_unique<DemoAdNetwork>(*settings));
  } else {
    Tovrin::Log::Info("ads: switched off; no ad is ever available");
    AdsSdk::Install(AdsSdk::CreateInert());
  }
  engine.AddFrameHook([] { AdsSdk::Instance().Step(); });
  auto events = std::make_unique<EventsLogFile>(Files::PersistentDataPath() / EventsLogFile::kFileName);
  Tovrin::Log::Info("analytics: events are appended to {}", events->File().string());
  AnalyticsLogger::Install(std::move(events));
  TrackingConsent::Install(TrackingConsent::CreateInert());

  // Sharing, links and reminders. Only a run with a window shows the shared folder or hands
  // links to the system; a headless run logs them.
  const bool window = !engine.Options().headless;
  Services::Device().SetOpenUrlsWithSystem(window);
  ShareSheet::Install(ShareSheet::CreateDesktop([] { return Files::PersistentDataPath() / kSharedFolder; }, window));
  engine.AddFrameHook([] { ShareSheet::Instance().Step(); });
  const auto schedule = Files::PersistentDataPath() / kReminderScheduleFile;
  Tovrin::Log::Info("reminders: the schedule is written to {}", schedule.string());
  LocalNotifications::Install(LocalNotifications::CreateDesktop(schedule));
  engine.AddFrameHook([] {
    if (auto* notifications = LocalNotifications::Installed()) notifications->Step();
  });
  return true;
}

void ResetDeviceServices() {
  AdsSdk::Reset();
  AnalyticsLogger::Reset();
  TrackingConsent::Reset();
  ShareSheet::Reset();
  Tovrin::Notification::AppNotificationCrossPlatform::Reset();
  LocalNotifications::Reset();
}

void BuildAdsOwner(Tovrin::Engine::Node& root) {
  // Built switched off, so the settings are in place when it wakes and starts the SDK.
  Tovrin::Engine::Node& owner = root.AddChild("AdmobManager");
  owner.SetActive(false);
  auto& manager = owner.AddComponent<Tovrin::Admob::AdmobManager>();
  // Until the studio's own ad units exist, every device loads the SDK's public test units.
  manager._forceTestAd = true;
  manager.tagForChild = -1;
  owner.AddComponent<Tovrin::Admob::RewardedAdPlacement>();
  owner.AddComponent<Tovrin::Admob::RewardedInterstitialAdPlacement>();
  owner.SetActive(true);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
