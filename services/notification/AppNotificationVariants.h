#pragma once
// The variants of the notification layer:
// - AppNotificationAndroid: the system's local notifications (Android; the desktop's binding
//   honours the same service with its schedule file), on one channel, with a flag that
//   remembers the permission was asked once;
// - AppNotificationiOS and AppNotificationUnknown: inert.
#include <string_view>

#include "services/notification/IAppNotification.h"

namespace Tovrin::Notification {

class AppNotificationAndroid final : public IAppNotification {
 public:
  static constexpr std::string_view kChannelId = "channel_id";
  static constexpr std::string_view kChannelName = "Notification Channel";
  static constexpr int kChannelImportance = 3;  // the platform's default
  static constexpr std::string_view kChannelDescription = "Reminder notifications";
  // 0 or absent until the permission has been requested once, then 1.
  static constexpr std::string_view REQUESTED_NOTIFICATION_FIRST_TIME =
      "tovrin.notification.android.RequestedNotificationFirstTime";

  void AddNotification(DateTime time, const std::string& title, const std::string& content,
                       const std::string& data) override;
  void ClearNotificationEvents() override;
  bool ShouldRequestPermission() override;
  Tovrin::Engine::Routine RequestPermission(std::function<void(bool)> onCompleted) override;
  bool IsPermissionGranted() override;
};

// Adding and clearing do nothing; nothing is granted or asked; a request answers false at once.
class AppNotificationUnknown : public IAppNotification {
 public:
  void AddNotification(DateTime, const std::string&, const std::string&, const std::string&) override {}
  void ClearNotificationEvents() override {}
  bool ShouldRequestPermission() override { return false; }
  Tovrin::Engine::Routine RequestPermission(std::function<void(bool)> onCompleted) override;
  bool IsPermissionGranted() override { return false; }
};

class AppNotificationiOS final : public AppNotificationUnknown {};

class AppNotificationCrossPlatform {
 public:
  // Made on first use and kept: the Android variant where the system has local notifications
  // (Android, and the desktop with its binding installed), the iOS variant on iOS, else the
  // inert one.
  static IAppNotification& Instance();
  static void Reset();  // forgets the variant (tests, a new start-up)
};

}  // namespace Tovrin::Notification
