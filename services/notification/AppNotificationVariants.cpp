/*
 * Implements the notification variants and chooses between them. The Android variant looks up the
 * installed LocalNotifications service for its work and logs an error when there is none. Its
 * permission request is a coroutine that polls a shared status, reports the answer and then stores
 * a flag, which ShouldRequestPermission reads on later calls. The chosen variant is kept in one
 * global pointer, filled on first use and emptied by Reset.
 */
#include "services/notification/AppNotificationVariants.h"

#include <memory>

#include "platform/engine/Log.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "shell/TryCatch.h"

namespace Tovrin::Notification {

using Tovrin::Platform::LocalNotifications;
using Tovrin::Platform::PermissionStatus;
using Tovrin::Platform::Services;

namespace {

// Looked up afresh on each call rather than cached. The result can be null, so callers check it
// before use.
LocalNotifications* System() {
  LocalNotifications* system = LocalNotifications::Installed();
  if (!system) Tovrin::Log::Error("[AppNotification] no local notifications on this device");
  return system;
}

std::unique_ptr<IAppNotification> g_instance;

}  // namespace

void AppNotificationAndroid::AddNotification(DateTime time, const std::string& title, const std::string& content,
                                             const std::string& data) {
  LocalNotifications* system = System();
  if (!system) return;
  // The lambda returns nothing, so a refused channel or schedule is logged inside it; ok speaks
  // only for the run as a whole.
  const bool ok = Tovrin::Utils::TryCatch::TryCatch::Run(
      [&] {
        // Registered before every notification: a channel the player deleted comes back.
        Tovrin::Platform::NotificationChannel channel{std::string(kChannelId), std::string(kChannelName),
                                                      kChannelImportance, std::string(kChannelDescription)};
        if (!system->RegisterChannel(channel)) {
          Tovrin::Log::Error("[AppNotification] the channel could not be registered; notification dropped");
          return;
        }
        Tovrin::Platform::LocalNotification notification{time, title, content, data, std::string(kChannelId)};
        if (!system->Schedule(notification)) Tovrin::Log::Error("[AppNotification] notification dropped");
      },
      false);
  if (!ok) Tovrin::Log::Error("[AppNotification] notification dropped");
}

void AppNotificationAndroid::ClearNotificationEvents() {
  LocalNotifications* system = System();
  if (!system) return;
  // The three calls share one run, so an exception in one skips those after it.
  Tovrin::Utils::TryCatch::TryCatch::Run(
      [system] {
        system->CancelAllDisplayed();
        system->CancelAllScheduled();
        system->CancelAll();
      },
      false);
}

bool AppNotificationAndroid::ShouldRequestPermission() {
  const auto flag = Services::KeyValue().Get(REQUESTED_NOTIFICATION_FIRST_TIME);
  // With no request recorded (flag absent or "0") the answer is true without consulting the
  // service; once it is recorded, the system's rationale check decides. So true is possible even
  // with no service installed, and RequestPermission then reports false.
  if (!flag || *flag == "0") return true;
  LocalNotifications* system = System();
  return system && system->ShouldShowPermissionRationale();
}

bool AppNotificationAndroid::IsPermissionGranted() {
  LocalNotifications* system = System();
  return system && system->IsPermissionGranted();
}

Tovrin::Engine::Routine AppNotificationAndroid::RequestPermission(std::function<void(bool)> onCompleted) {
  // Capturing by reference works across the waits below because onCompleted is a by-value
  // parameter and lives in the coroutine's frame.
  auto finish = [&onCompleted](bool allowed) {
    Tovrin::Utils::TryCatch::TryCatch::Run([&] { if (onCompleted) onCompleted(allowed); }, false);
  };
  LocalNotifications* system = System();
  if (!system) {
    finish(false);
    co_return;
  }
  std::shared_ptr<const PermissionStatus> status = system->RequestPermission();
  while (status && *status == PermissionStatus::RequestPending) co_await Tovrin::Engine::NextFrame();
  // A null status skips the wait and counts as Denied, so the callback still gets an answer.
  const PermissionStatus answer = status ? *status : PermissionStatus::Denied;
  Tovrin::Log::Info("[AppNotification] request.Status: {}", Tovrin::Platform::PermissionStatusName(answer));
  finish(answer == PermissionStatus::Allowed);
  // Stored whatever the answer was, but only after onCompleted has run, so code called from there
  // still reads the old flag. The early exit without a service leaves the flag untouched.
  auto& store = Services::KeyValue();
  store.Set(REQUESTED_NOTIFICATION_FIRST_TIME, "1");
  if (!store.Flush()) Tovrin::Log::Error("[AppNotification] the request flag could not be kept");
}

// The co_return makes this a coroutine, as the interface requires, although it has nothing to wait
// for.
Tovrin::Engine::Routine AppNotificationUnknown::RequestPermission(std::function<void(bool)> onCompleted) {
  if (onCompleted) onCompleted(false);
  co_return;
}

IAppNotification& AppNotificationCrossPlatform::Instance() {
  if (!g_instance) {
    const std::string_view platform = Services::Device().PlatformName();
    // iOS is tested first, so it gets its inert variant even if a LocalNotifications service is
    // installed.
    if (platform == "iOS") g_instance = std::make_unique<AppNotificationiOS>();
    else if (LocalNotifications::Installed()) g_instance = std::make_unique<AppNotificationAndroid>();
    else g_instance = std::make_unique<AppNotificationUnknown>();
  }
  return *g_instance;
}

// Destroys the variant: references taken earlier from Instance() must not be used after this. The
// next Instance() call chooses again.
void AppNotificationCrossPlatform::Reset() { g_instance.reset(); }

}  // namespace Tovrin::Notification
